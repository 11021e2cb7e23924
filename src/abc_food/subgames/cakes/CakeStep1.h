#pragma once
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "abc_food/effect/ParticleSystem.h"
#include "abc_food/subgames/cakes/CakeStepBase.h"
#include "controller/MovedItemCallback.h"
#include "runtime/events/Event.h"
#include "subgames/HomeDrag.h"

// Step 1 of the cake, on `step1`: the bowl `productView` rises, then the egg box `t_egg` and the tools
// `t_sugar`, `t_milk`, `t_flour` pop up with their labels `txt_*`. Each egg is dragged out as `eggAni`, which
// cracks into the bowl (its contents clip `productView` shows `egg1`, then `egg2`). A tool picked up becomes
// its pour clip `d_*`; held inside its pour zone it pours a particle stream while its layer in the bowl grows;
// after its pour time it is done. When all four are in, the whisk `mixer` drops in and five full turns of a
// finger around the bowl (counted by every change of angle) mix the batter and complete the step.
class CakeStep1 : public CakeStepBase {
 public:
  static constexpr double kStirRange = 600;    // a stirring press counts this close to the bowl
  static constexpr double kWhiskReach = 300;   // the whisk stays this close to it
  static constexpr double kTurnsToMix = 5;
  static constexpr double kStirSoundMs = 500;  // the stirring sound runs while the last move is this fresh
  static constexpr double kPourMaxY = 890;
  static constexpr const char* FX_JIAO_BAN = "FX_JIAO_BAN";
  static constexpr const char* FX_DA_JI_DAN = "FX_DA_JI_DAN";
  static constexpr const char* FX_DROP_FEN = "FX_DROP_FEN";
  static constexpr const char* FX_DROP_WATER = "FX_DROP_WATER";

  // The three pourable ingredients, in the order the progress watch takes them.
  enum Ingredient { Flour, Sugar, Milk };
  struct Pour {
    const char* name;        // "flour": tool t_flour, label txt_flour, pour clip d_flour, bowl layer flour
    const char* word;        // played at pick-up
    rt::Point emitterOffset;  // from the pour clip's position
    double minX, maxX;       // the pour zone: minX <= x <= maxX and y < kPourMaxY
    double pourMs;
    const char* sound;
  };
  static const std::array<Pour, 3> POURS;

  explicit CakeStep1(std::shared_ptr<rt::MovieClip> view);

  void onStart() override;
  void destroy() override;
  void fadeOut() override;

  int count() const { return count_; }
  double poured(Ingredient i) const { return state_[i].timeMs; }
  bool pouring(Ingredient i) const { return state_[i].pouring; }
  double totalTurn() const { return total_; }
  const std::shared_ptr<ParticleSystem>& particles(Ingredient i) const { return state_[i].system; }
  static bool inZone(Ingredient i, rt::Point p);

 private:
  struct PourState {
    bool pouring = false;
    double timeMs = 0;
    std::shared_ptr<ParticleSystem> system;
    HomeDrag drag;
    bool done = false;
  };

  void onBowlIn();
  void beginPlay();
  void onEggPress(rt::PointerEvent& e);
  void onEggRelease(MovedItemEvent& e);
  void onEggHome();
  void onEggFrame(rt::Event& e);
  void onToolPress(rt::PointerEvent& e);
  void onPourMove(MovedItemEvent& e);
  void onPourRelease(MovedItemEvent& e);
  void onTick(nlohmann::json& payload);
  void finishPour(Ingredient i);
  void ingredientDone();
  void onWhiskIn();
  void onStirPress(rt::PointerEvent& e);
  void onStirMove(rt::PointerEvent& e);
  void onStirRelease(rt::PointerEvent& e);
  void onSoundTick(nlohmann::json& payload);
  void stopStirListening();
  void onFadedOut();
  Ingredient ingredientOf(const rt::DisplayObject* tool) const;
  std::shared_ptr<ParticleSystem> makeSystem(Ingredient i);
  rt::DisplayContainer* contents() const;
  rt::Point bowlPos() const;

  std::array<PourState, 3> state_;
  HomeDrag eggDrag_;
  int count_ = 0;
  bool eggsDone_ = false;
  int stirFinger_ = -1;
  double lastAngle_ = 0, total_ = 0, lastMoveMs_ = 0;
  bool stirSound_ = false, soundWatch_ = false, stirring_ = false, playing_ = false;
};
