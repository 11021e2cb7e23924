/*
 * Takes each vegetable through a chain of poses, where the end of one pose's animation triggers
 * the next: rising, standing, jumping, talking, walking off. Only the step from standing to
 * jumping waits for a tap. The handlers receive the inner animation and find its vegetable through
 * the parent. Once a vegetable has talked it joins the walkers, which a ticker listener moves
 * until they are off the screen, and the listener ends the game when all have been counted.
 */
#include "abc_food/subgames/harvest/HarvestGame.h"

#include <algorithm>
#include <cctype>

#include "controller/DailyTaskController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "log.h"
#include "runtime/app/Random.h"
#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"

const std::array<std::string, 4> HarvestGame::words = {"Carrot", "Potato", "Onion", "Peanut"};

namespace {

constexpr int kLines = 4;

// The number of a vegetable's voice line: the last digit of its instance name (1 when there is none).
int lineOf(const rt::DisplayObject& veg) {
  const std::string& name = veg.name();
  // The cast is needed because std::isdigit is undefined for negative values, which a plain char
  // can hold. A name ending in 3 gives '3' - '0' = 3.
  return !name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) ? name.back() - '0' : 1;
}

}  // namespace

HarvestGame::HarvestGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

// The ticker's slot is bound to this object, so the listener is also removed here in case
// destroy() was not called.
HarvestGame::~HarvestGame() { follow(false); }

std::string HarvestGame::lineId(int crop, int line) {
  if (crop < 1 || crop > static_cast<int>(words.size())) return {};
  return "FX_" + SpokenWord::key(words[crop - 1]) + "_" + std::to_string(line);
}

int HarvestGame::taskOf(int crop) {
  switch (crop) {
    case 1: return DailyTaskController::TASK_GET_ALL_CARROTS;
    case 2: return DailyTaskController::TASK_GET_ALL_POTATOS;
    default: return 0;
  }
}

void HarvestGame::init() {
  count = 0;
  bag = std::make_unique<VariantBag>(VariantBag::HARVEST);
  curIdx = bag->take();
  for (int crop = 1; crop <= static_cast<int>(words.size()); ++crop) {
    for (int line = 1; line <= kLines; ++line) cleanup.sounds({lineId(crop, line)});
  }
  if (!view) return;
  games = view->child<rt::MovieClip>("games");
  if (!games) return;
  // The crop's frame comes first, since the children read below are the ones on that frame.
  games->gotoAndStop(curIdx);
  for (int n = 0; n < kVegetables; ++n) {
    if (n >= games->numChildren()) break;
    auto veg = std::dynamic_pointer_cast<rt::MovieClip>(games->getChildAt(n));
    if (!veg) {
      log(this, "child of games is no vegetable", n);
      continue;
    }
    vegetables[n] = veg;
    // Parks the vegetable on its waiting frame until comeUp() sends it to frame 1.
    veg->gotoAndStop(veg->totalFrames());
  }
  auto& fit = ScreenSolution::getInstance();
  // Edges are measured in the coordinates of games, the parent of the vegetables, so onTick() can
  // compare them directly with veg->x().
  left = fit.getTopLeft(*games).x;
  right = fit.getBottomRight(*games).x;
}

void HarvestGame::onStart() {
  if (isDestroyed) return;
  auto& random = rt::Random::instance();
  for (int n = 0; n < kVegetables; ++n) {
    if (!vegetables[n]) continue;
    // Each vegetable draws its own delay between 0 and 1000 ms, and n is captured by value because
    // the loop variable is gone by then. Empty places are skipped above, so comeUp() can use its
    // entry without a null check.
    cleanup.later(random.next01() * kMaxRiseDelay, rt::Slot::of([this, n](const rt::Slot::Payload&) { comeUp(n); }, this));
  }
}

void HarvestGame::comeUp(int n) {
  if (isDestroyed) return;
  auto& veg = vegetables[n];
  veg->gotoAndStop(1);
  steps.add(firstClip(veg), rt::slot(&HarvestGame::onUp, this));
}

std::shared_ptr<rt::MovieClip> HarvestGame::vegetableOf(const std::shared_ptr<rt::MovieClip>& inner) const {
  auto found = std::find_if(vegetables.begin(), vegetables.end(),
                            [&](const auto& veg) { return veg && inner && inner->parent() == veg.get(); });
  return found == vegetables.end() ? nullptr : *found;
}

void HarvestGame::onUp(const std::shared_ptr<rt::MovieClip>& inner) {
  auto veg = vegetableOf(inner);
  if (isDestroyed || !veg) return;
  veg->gotoAndStop("stand");
  // Listening starts only now, so a vegetable that is still rising cannot be tapped.
  cleanup.listen(*veg, rt::PointerEvent::MOUSE_DOWN, rt::slot(&HarvestGame::onTap, this));
}

void HarvestGame::onTap(rt::PointerEvent& e) {
  if (isDestroyed) return;
  auto found = std::find_if(vegetables.begin(), vegetables.end(),
                            [&](const auto& veg) { return veg && veg.get() == e.currentTarget(); });
  if (found == vegetables.end()) return;
  auto veg = *found;
  // Removed before the jump starts, so further taps cannot restart the chain and add the same
  // vegetable to walkers again.
  cleanup.unlisten(*veg, rt::PointerEvent::MOUSE_DOWN, rt::slot(&HarvestGame::onTap, this));
  veg->gotoAndStop("jump");
  SoundCtrller::getInstance().showFxNow(FX_TAN_TIAO);
  steps.add(firstClip(veg), rt::slot(&HarvestGame::onJumped, this));
}

void HarvestGame::onJumped(const std::shared_ptr<rt::MovieClip>& inner) {
  auto veg = vegetableOf(inner);
  if (isDestroyed || !veg) return;
  veg->gotoAndStop("talk");
  SoundCtrller::getInstance().showFxNow(lineId(curIdx, lineOf(*veg)));
  steps.add(firstClip(veg), rt::slot(&HarvestGame::onTalked, this));
}

void HarvestGame::onTalked(const std::shared_ptr<rt::MovieClip>& inner) {
  auto veg = vegetableOf(inner);
  if (isDestroyed || !veg) return;
  veg->gotoAndStop("left");
  // Brings the walker in front of the others. This changes the child order, which is why lookups
  // go through the vegetables array filled in init() and not through child indices.
  games->setChildIndex(veg.get(), games->numChildren() - 1);
  Walker walker{veg, DroppedItem(veg)};
  // The origin of games is the dividing line: x = 1 walks right, while x = 0 and anything below
  // walk left.
  walker.motion.setXSpeed(veg->x() > 0 ? kWalkSpeed : -kWalkSpeed);
  walkers.push_back(std::move(walker));
  follow(true);
}

void HarvestGame::follow(bool on) {
  if (on == ticking) return;
  ticking = on;
  auto tick = rt::slot(&HarvestGame::onTick, this);
  if (on) {
    Ticker::getInstance().addListener(tick);
  } else {
    Ticker::getInstance().removeListener(tick);
  }
}

void HarvestGame::onTick(nlohmann::json& payload) {
  if (isDestroyed) return;
  // Counting down keeps the remaining indices valid after an erase, also when several walkers
  // leave in one tick.
  for (size_t i = walkers.size(); i-- > 0;) {
    Walker& walker = walkers[i];
    walker.motion.tick(payload);
    const auto& veg = walker.veg;
    // With left = 0 and a width of 150, a walker going left is counted once its x is below -150.
    if (veg->x() >= left - veg->width() && veg->x() <= right + veg->width()) continue;
    walkers.erase(walkers.begin() + static_cast<std::ptrdiff_t>(i));
    ++count;
  }
  if (count < kVegetables) return;
  // The listener goes before the game is reported complete, so a later tick cannot report it a
  // second time.
  follow(false);
  if (int task = taskOf(curIdx)) DailyTaskController::getInstance().checkTask(task);
  taskComplete();
}

void HarvestGame::destroy() {
  SubGame::destroy();
  cleanup.close();
  follow(false);
  steps.clear();
  walkers.clear();
}
