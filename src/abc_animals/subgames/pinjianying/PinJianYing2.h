#pragma once
#include <array>
#include <string>

#include "abc_animals/subgames/pinjianying/SilhouetteGame.h"

// The sea silhouettes (animal game 9). The six animals are shuffled onto `a1`..`a6`, each slot at the frame
// of its animal. A placed animal's silhouette goes to its filled look, where it stays; only the sparkle is
// stepped, and its end brings the next animal. A miss springs back to the tray (back-out easing, overshoot
// 2). After the sixth the eight decorations `a1`..`a8` of the scene play, TASK_MATCH_SHAPE_UNDERSEA is
// reported and the game completes 1 s later (nothing, if it is closed meanwhile).
class PinJianYing2 : public SilhouetteGame {
 public:
  static const std::array<std::string, kAnimals> WORDS;
  static const std::array<double, kAnimals> ws;
  static constexpr int kDecorations = 8;
  static constexpr double kCompleteMs = 1000;

  explicit PinJianYing2(std::shared_ptr<rt::MovieClip> view);

  Target targetOf(int id) const override;

 protected:
  void arrange() override;
  void placed(const Target& target) override;
  rt::Ease missEase() const override;
  void finish() override;

 private:
  void onSparkleEnd();
  void onCompleteLater();
  std::array<std::shared_ptr<rt::MovieClip>, kDecorations> decorations;
};
