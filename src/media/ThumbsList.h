#pragma once
#include <memory>
#include <vector>

#include "controller/SlideCtrller.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

// The thumbnail strip of the catalogue's player screen, made on the strip art (`listBg` and the
// thumbnails item1, item2, ... one per episode while the catalogue has a record for it; the others are
// hidden). A tablet lays it
// out as a row along the bottom, a phone as a column at the right edge; it scrolls with a SlideCtrller,
// and a press and release at most 50 units apart on a thumbnail that is not the playing one dispatches
// ThumbEvent with its episode id. setPlayed marks the playing episode and slides it to the middle.
class ThumbsList : public rt::EventDispatcher {
 public:
  static constexpr double TAP_DISTANCE = 50;

  explicit ThumbsList(std::shared_ptr<rt::MovieClip> art);
  ~ThumbsList() override;
  void layout(double w, double h, double scale, bool isPad);
  void setPlayed(int n);
  void hide();
  void show();
  void handleSlideTouch(SlideTouch& touch);

  const std::vector<std::shared_ptr<rt::MovieClip>>& list() const { return list_; }
  const std::shared_ptr<rt::DisplayContainer>& holder() const { return holder_; }

 private:
  std::shared_ptr<rt::MovieClip> art_;
  std::shared_ptr<rt::DisplayContainer> holder_;
  std::vector<std::shared_ptr<rt::MovieClip>> list_;
  std::shared_ptr<SlideCtrller> slide_;
  bool isPad_ = false;
  double stageW_ = 0, stageH_ = 0, scale_ = 1;
};
