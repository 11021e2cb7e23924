#pragma once
#include <array>
#include <string>
#include <vector>

#include "abc_animals/subgames/pinjianying/SilhouetteGame.h"

// The forest silhouettes (animal game 2). The slots hold fixed groups: the horse and the elephant are
// shuffled onto `a1` and `a6`, the koala, the monkey and the squirrel onto `a2`, `a3` and `a5`; `a4` is the
// bird's silhouette itself. A placed animal fills its silhouette (stepped) under a sparkle; when the filling
// ends the silhouette shows the animal and the next one comes. A miss tweens back to the tray with the
// default easing. After the sixth: TASK_MATCH_SHAPE_FOREST and the win at once.
class PinJianYing : public SilhouetteGame {
 public:
  static const std::array<std::string, kAnimals> WORDS;
  static const std::array<double, kAnimals> ws;
  static constexpr int kBird = 3;
  static constexpr int kBirdSlot = 4;
  // Per slot (a1..a6): the animal id each frame of the slot shows.
  static const std::array<std::vector<int>, kAnimals> configs;

  explicit PinJianYing(std::shared_ptr<rt::MovieClip> view);

  Target targetOf(int id) const override;

 protected:
  void arrange() override;
  void placed(const Target& target) override;
  rt::Ease missEase() const override { return {}; }
  void finish() override;

 private:
  void onFillEnd(rt::MovieClip& filling);
};
