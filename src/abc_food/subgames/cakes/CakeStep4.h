#pragma once
#include <array>
#include <memory>
#include <string>

#include "abc_food/subgames/cakes/CakeStepBase.h"
#include "controller/SlideCtrller.h"
#include "runtime/events/Event.h"

// Step 4 of the cake, on `step4`: the `cake` (its `decos` frame 1..6 a fruit, 7 none) and the fruit panel
// `tools` slide in; the child scrolls the panel's strip `list` (fruits `t1`..`t6`, fruit n at frame n) up
// and down and taps a fruit to put it on the cake, which speaks its word; the first fruit brings up the done
// button `btnDone`, whose tap completes the step (and the game). The step stays working after that.
class CakeStep4 : public CakeStepBase {
 public:
  static constexpr int kFruits = 6;
  static constexpr int kNoFruit = 7;
  static constexpr double kTapPx = 50;        // press and release closer than this: a tap
  static constexpr double kStripLength = 1900;
  static const std::array<std::string, kFruits> words;

  explicit CakeStep4(std::shared_ptr<rt::MovieClip> view);
  ~CakeStep4() override;

  void fadeIn() override;
  void destroy() override;

  // The slide's client: a tap chooses the fruit under the press point.
  void handleSlideTouch(SlideTouch& touch);

  int fruitOnCake() const;
  const std::unique_ptr<SlideCtrller>& scroller() const { return scroller_; }

 private:
  void onPanelIn();
  void onDoneTap(rt::PointerEvent& e);
  rt::DisplayContainer* strip() const;

  std::unique_ptr<SlideCtrller> scroller_;
  double maxY_ = 0, minY_ = 0;
};
