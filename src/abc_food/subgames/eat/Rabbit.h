#pragma once
#include <memory>
#include <string>

#include "subgames/SteppedAnimations.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

// The rabbit of the feed-the-rabbit game, driven on its clip's frame labels. At each label the clip's first
// child is that label's animation. open() shows "open" and, at that animation's last frame, "keepOpen";
// eat() shows "eat", then one of "response1" / "response2" (even odds) and, at its end, "stand" and sends
// rt::Event::COMPLETE. The end of an animation is watched as a stepped animation (one frame per tick), and
// belongs to the label that set it: any later label change cancels it. When the response ends while the clip
// is off the stage, nothing further happens (no "stand", no COMPLETE).
//
// After destroy() (or on a missing clip) no operation has any effect.
class Rabbit : public rt::EventDispatcher {
 public:
  enum Status { STAND = 1, OPEN = 2, KEEP_OPEN = 3, EAT = 4, RESPONSE = 5, WRONG = 6 };

  static constexpr const char* FX_EAT = "FX_EAT";
  static constexpr const char* FX_RABBIT_HAPPY = "FX_RABBIT_HAPPY";
  // Eye centres in the coordinates of the "keepOpen" animation's `eyes`, and how far the eyes follow.
  static constexpr rt::Point kEye1Centre{72, 4};
  static constexpr rt::Point kEye2Centre{-73, 0};
  static constexpr double kEyeFollow = 0.05;

  explicit Rabbit(std::shared_ptr<rt::MovieClip> clip);
  ~Rabbit() override;

  // Ignored while open or keeping open.
  void open();
  // Ignored while standing.
  void stand();
  void wrong();
  // Ignored while eating; plays "FX_EAT" at once.
  void eat();
  // Only while keeping the mouth open: each eye moves from its centre towards the stage point by 0.05 of
  // their distance (no upper limit).
  void watchFood(rt::Point stagePoint);
  void destroy();

  Status status() const { return status_; }
  const std::shared_ptr<rt::MovieClip>& clip() const { return clip_; }
  // The animation of the current label (the clip's first child), or null.
  std::shared_ptr<rt::MovieClip> animation() const;

 private:
  // Shows the label and cancels the hook of the previous one.
  void show(const char* label);
  void onOpened();
  void onEaten();
  void onResponded();

  std::shared_ptr<rt::MovieClip> clip_;
  Status status_ = STAND;
  SteppedAnimations hook_;  // at most one entry: the animation whose end the rabbit waits for
};
