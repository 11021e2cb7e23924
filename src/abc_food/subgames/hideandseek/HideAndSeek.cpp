/*
 * Hides treats at random places and has the player find those that match a sample. Setup picks a
 * category and one variant of it, puts that variant's frame on the sample, the slots and the
 * treats of the category, and scatters the treats while they are invisible. The start pops them up
 * at their home places. A press then compares the frame shown with the wanted one: a match flies
 * to the next slot, anything else shakes and returns home. The arrival at the last slot completes
 * the game.
 */
#include "abc_food/subgames/hideandseek/HideAndSeek.h"

#include <algorithm>

#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Random.h"
#include "subgames/SpokenWord.h"

namespace food {

const std::array<std::string, 5> HideAndSeek::words = {"bread", "cake", "chocolate", "candy", "donut"};

namespace {

constexpr const char* kFindPrefix = "FX_FIND_";
constexpr double kPopDrop = 100;
constexpr double kPopStagger = 100;
constexpr double kPopMs = 500;
constexpr double kPopOvershoot = 1.6;
constexpr double kGrowScale = 1.2;
constexpr double kGrowMs = 300;
constexpr double kGrowOvershoot = 2;
constexpr double kFlyMs = 500;
// The shake: x offsets from home and the time to each.
struct ShakeStep {
  double dx, ms;
};
// Each offset counts from home and not from the step before, and the last is 0, so the treat ends
// where it began after 700 ms in all.
constexpr std::array<ShakeStep, 5> kShake = {{{-100, 200}, {80, 200}, {-40, 100}, {20, 100}, {0, 100}}};

bool overlaps(const rt::Rect& a, const rt::Rect& b) { return !a.intersect(b).empty(); }

}  // namespace

HideAndSeek::HideAndSeek(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

HideAndSeek::~HideAndSeek() = default;

std::string HideAndSeek::findId(int category) {
  // The check guards the category - 1 index below; a category outside the list gives an empty id.
  if (category < 1 || category > static_cast<int>(words.size())) return {};
  return kFindPrefix + SpokenWord::key(words[category - 1]);
}

void HideAndSeek::init() {
  bag = std::make_unique<VariantBag>(VariantBag::HIDE_AND_SEEK);
  curIdx = bag->take();
  // Frames are numbered in blocks of kVariants per category, counted from 1. If kVariants were 4,
  // category 3 would start at (3 - 1) * 4 + 1 = 9 and the draw would pick one of 9 to 12.
  curObjIdx = (curIdx - 1) * kVariants + 1 + rt::Random::instance().nextInt(kVariants);
  count = 0;
  for (int c = 1; c <= static_cast<int>(words.size()); ++c) cleanup.sounds({findId(c), SpokenWord::id(words[c - 1])});
  if (!view) return;
  auto& fit = ScreenSolution::getInstance();
  rt::Point topLeft = fit.getTopLeft(*view);
  rt::Point bottomRight = fit.getBottomRight(*view);
  rt::Rect visible{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  // Sample, number view and slots are all set from the visible top edge, so they stay in one row
  // on screens that show more or less of the view.
  double boardY = visible.y + kBoardBelowTop;
  sample = view->child<rt::MovieClip>("sview");
  if (sample) sample->gotoAndStop(curObjIdx);
  for (const char* name : {"sview", "numView"}) {
    if (auto part = view->child(name)) part->setY(boardY);
  }
  for (int n = 0; n < kSlots; ++n) {
    slots[n] = view->child<rt::MovieClip>("s" + std::to_string(n + 1));
    if (!slots[n]) continue;
    slots[n]->setY(boardY);
    slots[n]->gotoAndStop(curObjIdx);
  }
  auto press = rt::slot(&HideAndSeek::onTreatPress, this);
  for (int n = 1; n <= kTreats; ++n) {
    Treat& treat = treats[n - 1];
    treat.clip = view->child<rt::MovieClip>("o" + std::to_string(n));
    if (!treat.clip) continue;
    cleanup.listen(*treat.clip, rt::PointerEvent::MOUSE_DOWN, press);
    cleanup.tweens(treat.clip);
    // All treats of the wanted category show the same variant, while the others keep the frame of
    // their own number. The press handler relies on this when it tells a match by frame alone.
    treat.clip->gotoAndStop(categoryOf(n) == curIdx ? curObjIdx : n);
    treat.clip->setVisible(false);
    scatter(treat, n - 1, visible);
  }
}

// A uniform place in the scatter area, drawn again while the treat's box overlaps one placed before it; after
// kMaxDraws overlapping draws the last one stands.
void HideAndSeek::scatter(Treat& treat, int placed, const rt::Rect& visible) {
  auto& random = rt::Random::instance();
  for (int draw = 1; draw <= kMaxDraws; ++draw) {
    double x = visible.x + kSideMargin + random.next01() * (visible.width - 2 * kSideMargin);
    double y = visible.y + kAreaBelowTop + random.next01() * (visible.height - kAreaShorter);
    treat.clip->setPosition(x, y);
    rt::Rect box = treat.clip->getBounds(view.get());
    // Only treats already placed are compared, as later ones have no final position yet; for the
    // first treat the range is empty and its first draw stands. The boxes are measured before
    // onStart() scales the treats to 0, which would make them useless for this test.
    bool clear = std::none_of(treats.begin(), treats.begin() + placed, [&](const Treat& other) {
      return other.clip && overlaps(box, other.clip->getBounds(view.get()));
    });
    if (clear) break;
  }
  // Kept because the pop-up and the shake both move the clip and need a fixed place to return to.
  treat.home = {treat.clip->x(), treat.clip->y()};
}

void HideAndSeek::onStart() {
  if (isDestroyed) return;
  SoundCtrller::getInstance().showFxNow(findId(curIdx));
  for (int n = 1; n <= kTreats; ++n) {
    auto& clip = treats[n - 1].clip;
    if (!clip) continue;
    clip->setScale(0);
    clip->setVisible(true);
    clip->setY(clip->y() + kPopDrop);
    // The treats appear one after another in number order: the first waits 100 ms, the third 300
    // ms, each rising 100 px to its home.
    rt::Tween::to(clip, kPopMs, {{"alpha", 1}, {"y", treats[n - 1].home.y}, {"scaleX", 1}, {"scaleY", 1}},
                  {.ease = rt::Ease::backOut(kPopOvershoot), .delay = kPopStagger * n});
  }
  OperatorHint::getInstance().start();
}

void HideAndSeek::onTreatPress(rt::PointerEvent& e) {
  if (isDestroyed) return;
  auto it = std::find_if(treats.begin(), treats.end(),
                         [&](const Treat& t) { return t.clip && t.clip.get() == e.currentTarget(); });
  if (it == treats.end()) return;
  // The word follows the frame shown, and it is spoken for wrong treats as well as right ones.
  SpokenWord::say(words[categoryOf(it->clip->currentFrame()) - 1]);
  if (it->clip->currentFrame() == curObjIdx) {
    fly(*it);
  } else {
    shake(*it);
  }
}

void HideAndSeek::fly(Treat& treat) {
  if (count >= kSlots) return;
  cleanup.unlisten(*treat.clip, rt::PointerEvent::MOUSE_DOWN, rt::slot(&HideAndSeek::onTreatPress, this));
  // A pop-up or shake still running would go on setting position and scale against the flight.
  rt::Tween::killTweensOf(treat.clip);
  ++count;
  // The slot is claimed at take-off and captured by value, so two treats in the air at once head
  // for different slots.
  int slotNumber = count;
  const auto& slot = slots[slotNumber - 1];
  view->setChildIndex(treat.clip.get(), view->numChildren() - 1);
  auto flight = rt::Tween::sequence(treat.clip);
  flight.to(kGrowMs, {{"scaleX", kGrowScale}, {"scaleY", kGrowScale}}, {.ease = rt::Ease::backOut(kGrowOvershoot)});
  // Without a slot clip the treat only grows in place, but the call below still runs and the find
  // still counts.
  if (slot) flight.to(kFlyMs, {{"x", slot->x()}, {"y", slot->y()}});
  flight.call(rt::Slot::of([this, slotNumber](const rt::Slot::Payload&) { onArrived(slotNumber); }, this));
}

void HideAndSeek::onArrived(int slotNumber) {
  if (isDestroyed) return;
  if (auto& slot = slots[slotNumber - 1]) slot->setVisible(false);
  // Flights with a slot all take 300 + 500 = 800 ms and so land in take-off order; when the last
  // number arrives, the earlier ones are done.
  if (slotNumber < kSlots) return;
  cleanup.unlistenAll();
  OperatorHint::getInstance().stop();
  taskComplete();
}

void HideAndSeek::shake(Treat& treat) {
  auto& clip = treat.clip;
  rt::Tween::killTweensOf(clip);
  // Back to home first, so that tapping again in the middle of a shake does not start the new one
  // from a shifted place.
  clip->setPosition(treat.home.x, treat.home.y);
  // A treat tapped while it pops up is shown whole at once.
  clip->setScale(1);
  clip->setAlpha(1);
  auto wobble = rt::Tween::sequence(clip);
  for (const ShakeStep& step : kShake) wobble.to(step.ms, {{"x", treat.home.x + step.dx}});
}

void HideAndSeek::destroy() {
  cleanup.close();
  SubGame::destroy();
}

}  // namespace food
