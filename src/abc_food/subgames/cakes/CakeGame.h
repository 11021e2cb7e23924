#pragma once
#include <memory>

#include "abc_food/subgames/SubGame.h"
#include "abc_food/subgames/cakes/CakeStepBase.h"
#include "runtime/events/Event.h"

// The cake (food game 9), on the root clip of "swfs/cake": four frames, one step clip each (`step1` to
// `step4`), and the star burst `stars` on every frame. The steps run one after another; after each step a
// star burst plays, then the step fades out and the next one fades in on the next frame; after the burst
// that follows step 4 the game reports task 1019 and is won. No idle prompt.
class CakeGame : public SubGame {
 public:
  static constexpr int kSteps = 4;
  static constexpr const char* FX_CAKE_INTRO = "FX_CAKE_INTRO";
  static constexpr const char* FX_COMPLETE = "FX_COMPLETE";

  explicit CakeGame(std::shared_ptr<rt::MovieClip> view);

  void onStart() override;
  void destroy() override;

  int currentStep() const { return step; }
  const std::shared_ptr<CakeStepBase>& getCurStep() const { return curStep; }

 protected:
  void init() override;

 private:
  std::shared_ptr<CakeStepBase> makeStep(int number);
  std::shared_ptr<rt::MovieClip> stars() const;
  void onStepComplete(rt::Event& e);
  void onStarsFrame(rt::Event& e);
  void onStepFadeOut(rt::Event& e);

  std::shared_ptr<CakeStepBase> curStep;
  int step = 1;
};
