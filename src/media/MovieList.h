#pragma once
#include <memory>
#include <vector>

#include "controller/SlideCtrller.h"
#include "runtime/display/MovieClip.h"

// The catalogue's list screen, on the interface package's `movieList` art: the episodes in pages of
// `limit` (page holders "p0", "p1", ... one over the other at the place of `content`'s `movieList`), a
// row of page tabs, vertical scrolling by SlideCtrller, and the back button. A press and release less than
// 50 units apart is a tap: on an episode it plays it (playVideo of MoviesController), on another tab it
// switches the page. Pages stop at the last tab the art has, and a page stops at the first item missing;
// item clips that no page takes are hidden, so they do not show on the first page's slots.
class MovieList : public rt::Object {
 public:
  static constexpr double TAP_DISTANCE = 50;
  static constexpr uint32_t TAB_ON = 0xED80AD, TAB_OFF = 0xCCCCCC;

  static std::shared_ptr<MovieList> getInstance();
  void init(std::shared_ptr<rt::MovieClip> art, std::shared_ptr<rt::DisplayContainer> container);
  void layout(double w, double h);
  void show();
  void hide();
  void handleSlideTouch(SlideTouch& touch);

  const std::vector<std::shared_ptr<rt::DisplayContainer>>& listPages() const { return listPages_; }
  int curPage() const { return curPage_; }
  const std::shared_ptr<rt::MovieClip>& art() const { return art_; }

 private:
  void onBack();
  void checkEpisode(rt::Point p);
  void checkTab(rt::Point p);
  void markTab(int page, bool current);

  std::shared_ptr<rt::MovieClip> art_, content_, groupList_, movieList_;
  std::weak_ptr<rt::DisplayContainer> container_;
  std::vector<std::shared_ptr<rt::DisplayContainer>> listPages_;
  int curPage_ = 0;
  int limit_ = 1;
  std::shared_ptr<SlideCtrller> slide_;
};
