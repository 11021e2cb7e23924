#pragma once
#include <memory>

#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"
#include "ui/JiShu.h"

// Where a part's card art puts its stamp and its art, in the card's coordinates (the stamp's in `view`'s).
struct SelectItemLayout {
  rt::Point stampStart;  // the stamp's start, at scale 4, when it drops
  rt::Point stampPlace;  // its place at scale 1
  rt::Point viewHome;    // the home position of the art `view`, the centre of its shake
};

// A card of a selection carousel: the child `view` shows one game per frame (frame = game number) and
// holds the stamp `yinZhang` and the play counter `jishu` (a JiShu). The card's game is the frame of
// `view`; it keeps no other state. The food and animal parts each have a subclass that gives the layout.
//
// setIdx(game) shows the game, its stamp when its play count (GameIndexVo) is above 0, and the count,
// without animation. updateCount() does nothing when the counter shows the count already; otherwise, 1 s
// later, the card compares again for the game it shows then: a first win drops the stamp from scale 4
// (0.3 s, "FX_YINZHANG"), shakes the art from 0.5 s on (four moves of 0.05 s to random points within 15 px
// of home, one back) and then rolls the counter up; a later win rolls the counter at once. A count that
// fell meanwhile (the card now shows another game) is shown without animation.
class SelectItem : public rt::MovieClip {
 public:
  static constexpr const char* VIEW = "view";
  static constexpr const char* STAMP = "yinZhang";
  static constexpr const char* COUNTER = "jishu";
  static constexpr const char* FX_STAMP = "FX_YINZHANG";
  static constexpr double kUpdateDelayMs = 1000;
  static constexpr double kStampScale = 4;
  static constexpr double kStampMs = 300;
  static constexpr double kShakeDelayMs = 500;
  static constexpr double kShakeStepMs = 50;
  static constexpr int kShakeMoves = 4;
  static constexpr double kShakeRange = 15;

  explicit SelectItem(const SelectItemLayout& layout);

  int idx() const;
  void setIdx(int game);
  void updateCount();

  const SelectItemLayout& layout() const { return layout_; }
  const std::shared_ptr<rt::MovieClip>& view() const { return view_; }
  const std::shared_ptr<rt::DisplayObject>& stamp() const { return stamp_; }
  const std::shared_ptr<JiShu>& counter() const { return counter_; }

 private:
  void runUpdate();
  void rollCounter();
  int shownCount() const;
  void showAtRest(int count);

  SelectItemLayout layout_;
  std::shared_ptr<rt::MovieClip> view_;
  std::shared_ptr<rt::DisplayObject> stamp_;
  std::shared_ptr<JiShu> counter_;
  int rollTo_ = 0;
};
