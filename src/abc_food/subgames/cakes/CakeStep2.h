#pragma once
#include <memory>

#include "abc_food/effect/ParticleSystem.h"
#include "abc_food/subgames/cakes/CakeStepBase.h"
#include "controller/MovedItemCallback.h"
#include "runtime/events/Event.h"
#include "subgames/HomeDrag.h"

// Step 2 of the cake, on `step2`: the tin `productView` and the bowl of batter `tools` slide in; the child
// drags the bowl anywhere and lets go; it flies to its place over the tin, tilts and pours a batter stream
// while the tin's animation fills it; at the tin's last frame the bowl leaves and the step is done.
class CakeStep2 : public CakeStepBase {
 public:
  static constexpr rt::Point kPourAt{1666, 487};
  static constexpr double kPourRotation = -45;
  static constexpr rt::Point kEmitter{1498, 614};

  explicit CakeStep2(std::shared_ptr<rt::MovieClip> view);

  void fadeIn() override;
  void fadeOut() override;
  void destroy() override;

  const std::shared_ptr<ParticleSystem>& batter() const { return batter_; }

 private:
  void onBowlIn();
  void onBowlPress(rt::PointerEvent& e);
  void onBowlRelease(MovedItemEvent& e);
  void onBowlPlaced();
  void onTinFrame(rt::Event& e);
  void onFadedOut();

  HomeDrag bowlDrag_;
  std::shared_ptr<ParticleSystem> batter_;
  bool poured_ = false;
};
