#pragma once
#include <array>
#include <memory>
#include <string>

#include "abc_food/subgames/SubGame.h"
#include "abc_food/vo/VariantBag.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"

namespace food {

// Find three of a kind (food game 5; registered as "HideAndSeek" for the package "swfs/find", beside the
// animal part's hide and seek of the same name). A sample treat shows at the top with three empty slots, and
// fifteen treats lie scattered below: three copies of the sample and the three variants of each other
// category. Every tapped treat speaks its category's word; a copy flies into the next slot, any other treat
// shakes round its home. The third copy arriving in `s3` wins. The category comes from the variant bag
// "hide_and_seek_data", taken when the game is built, the variant of the category at random. No daily task.
//
// Art ("swfs/find"): `sview`, `s1`..`s3`, `o1`..`o15` (frames 1..15: the treats, category ceil(frame / 3))
// and `numView`. After destroy(), taps and arrivals do nothing.
class HideAndSeek : public SubGame {
 public:
  static constexpr int kTreats = 15;
  static constexpr int kSlots = 3;
  static constexpr int kVariants = 3;  // treat frames per category
  // Category numbers 1..5 and their words.
  static const std::array<std::string, 5> words;

  // The scatter area, from the visible rectangle's edges.
  static constexpr double kBoardBelowTop = 122;
  static constexpr double kSideMargin = 150;
  static constexpr double kAreaBelowTop = 420;
  static constexpr double kAreaShorter = 620;
  static constexpr int kMaxDraws = 1000;

  explicit HideAndSeek(std::shared_ptr<rt::MovieClip> view);
  ~HideAndSeek() override;

  void onStart() override;
  void destroy() override;

  int category() const { return curIdx; }
  int sampleFrame() const { return curObjIdx; }
  int found() const { return count; }
  // The category of a treat frame: ceil(frame / 3).
  static int categoryOf(int frame) { return (frame + kVariants - 1) / kVariants; }
  // The sound id that asks for a category ("FX_FIND_BREAD").
  static std::string findId(int category);

 protected:
  void init() override;

 private:
  struct Treat {
    std::shared_ptr<rt::MovieClip> clip;
    rt::Point home;
  };

  void scatter(Treat& treat, int placed, const rt::Rect& visible);
  void onTreatPress(rt::PointerEvent& e);
  void fly(Treat& treat);
  void shake(Treat& treat);
  void onArrived(int slotNumber);

  std::unique_ptr<VariantBag> bag;  // "hide_and_seek_data": the category of each play
  int curIdx = 1;
  int curObjIdx = 1;
  int count = 0;
  std::shared_ptr<rt::MovieClip> sample;
  std::array<std::shared_ptr<rt::MovieClip>, kSlots> slots;
  std::array<Treat, kTreats> treats;
  GameCleanup cleanup;
};

}  // namespace food
