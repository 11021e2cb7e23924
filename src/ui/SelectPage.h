#pragma once
#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "ui/Circle.h"
#include "ui/SelectItem.h"

// A selection carousel page (the food and animal parts each have a subclass): three cards on the top of
// the arc of a very large circle, the centre card being the game to play, and the buttons btnDailyTask,
// btnCollection (frame 1 plain, 2 marked: new cards to see) and btnHome. The art also holds btnReview and
// the statistics badge tj, kept hidden, the new-card animation ani and the WeChat mark wxHao (shown only
// in Simplified Chinese).
//
// When first on the stage the page lays itself out on the stage fit (and again on every "RESIZE") and
// builds its cards for leftIdx, curIdx and rightIdx of GameIndexVo at the angles -PI/2 - A, -PI/2 and
// -PI/2 + A (A = PI/15). A card at angle a stands at the circle's point of a, turned by a + 90 degrees, at
// scale 1 - |a + PI/2| * 0.8.
//
// Input, through MouseTouch: a press on a button plays "FX_CLICK" and acts (it never starts a drag); a
// press on the page below y 392 (page coordinates) starts a drag, unless a snap is running; a later press
// of another finger takes the drag over. Moves turn the cards by the pointer's change of angle on the
// circle and recycle at most one card per move through the part's display order (the left card past
// -1.84 rad goes to the right end, the right one past -1.298 rad to the left end). A release less than 30
// design px from its press is a tap: the rewarded-video prompt opens for the centre card's game, and only
// a video watched to its end opens it (goGame); another release plays "FX_FLIP". Either way the cards then
// snap in 0.3 s (quadratic ease-out) so that the centre card stands at -PI/2; presses are ignored meanwhile.
//
// updateCount() does nothing while a game is open; otherwise it shows the heads-up layer and the coin
// counter, announces new word cards (onGotWord), lets each card showing the last tapped game update its
// stamp and counter and stores the food play counts.
class SelectPage : public rt::MovieClip {
 public:
  static constexpr double kAngleStep = std::numbers::pi / 15;
  static constexpr double kTop = -std::numbers::pi / 2;
  static constexpr double kScaleFalloff = 0.8;
  static constexpr double kCentreX = 1193, kCentreY = 7196, kRadius = 12834.0 / 2;
  static constexpr double kLeftLimit = -1.84;
  static constexpr double kRightLimit = -1.298;
  static constexpr double kTouchTop = 392;
  static constexpr double kTapDistance = 30;
  static constexpr double kSnapMs = 300;
  static constexpr double kHookSeconds = 1;
  static constexpr double kPulseScale = 1.3, kPulseMs = 300;
  static constexpr double kButtonsBelowTop = 80, kDailyTaskFromLeft = 200, kCollectionStep = 120;
  static constexpr double kHomeFromRight = 100, kAniDx = 350, kAniDy = 230;
  static constexpr const char* BACK_TO_START = "Back2Start";
  static constexpr const char* FX_CLICK = "FX_CLICK";
  static constexpr const char* FX_FLIP = "FX_FLIP";
  static constexpr const char* FX_STARS_HINT = "FX_STARS_HINT";

  SelectPage();
  ~SelectPage() override;

  // After a play (and after every close of a pop-up page); see above.
  void updateCount();
  // When the part owns more words than at the last announcement: "FX_STARS_HINT", ani plays from frame 1
  // and btnCollection shows frame 2. Nothing otherwise.
  void onGotWord();

  // The three cards, left to right.
  const std::vector<std::shared_ptr<SelectItem>>& items() const { return items_; }
  const Circle& circle() const { return circle_; }
  int curGameIdx() const { return curGameIdx_; }
  bool dragging() const { return touch_ && !touch_->locked; }
  bool snapping() const { return touch_ && touch_->locked; }
  // The card's angle on the circle.
  double angleOf(const rt::DisplayObject& card) const;
  // Places the card at that angle, turned and scaled as above.
  void updateItem(SelectItem& card, double angle) const;

 protected:
  // The part's card, built from its symbol (null when the art lacks it; reported).
  virtual std::shared_ptr<SelectItem> makeItem() const = 0;
  // The food cartoon's entry: a tap opens the cartoon player instead of the game host.
  virtual bool isCartoon(int game) const { return false; }
  // A drag (not a tap) was released with `game` in the middle, before "FX_FLIP".
  virtual void onDragReleased(int game) {}

 private:
  struct TouchInfo {
    int id = 0;
    rt::Point pt;        // the press, in stage coordinates
    double angle = 0;    // the finger's last angle on the circle
    uint32_t stamp = 0;  // the press time
    bool locked = false; // the snap is running
    double start = 0;    // the snap value at the last update
  };

  void onAddedToStage();
  void onRemovedFromStage();
  void setUp();
  void layout();
  void onButtonDown(rt::PointerEvent& e);
  void onDown(rt::PointerEvent& e);
  void onMove(rt::PointerEvent& e);
  void onStop(rt::PointerEvent& e);
  void onSnap(double value);
  void onSnapEnd();
  void goGame();
  void pulse(const std::shared_ptr<rt::DisplayObject>& button, rt::Slot then = {});
  void goHome();
  void listenToStage(bool on);
  double pointerAngle(rt::Point stagePoint) const;
  void recycle(double offset);
  int ownedCount() const;

  Circle circle_{{kCentreX, kCentreY}, kRadius};
  std::shared_ptr<rt::DisplayContainer> container_;
  std::vector<std::shared_ptr<SelectItem>> items_;
  std::optional<TouchInfo> touch_;
  int currentCount_ = 0;
  int curGameIdx_ = 0;
  bool setUpDone_ = false;
  rt::Stage* dragStage_ = nullptr;
  std::weak_ptr<const void> dragStageLife_;

  std::shared_ptr<rt::MovieClip> btnDailyTask_, btnCollection_, btnHome_, btnReview_, ani_;
  std::shared_ptr<rt::DisplayObject> wxHao_, tj_;
};
