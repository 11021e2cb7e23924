/*
 * Runs a clip as a small state machine, in which status_ decides whether a request is taken and
 * show() makes each label change. A pose that leads on to another gets a hook on its animation,
 * and the matching handler sets the next status and label. Opening thus ends in the held-open
 * pose, where the eyes can follow a point, and eating passes through a random response back to
 * standing.
 */
#include "abc_food/subgames/eat/Rabbit.h"

#include <cmath>

#include "subgames/RandomOrder.h"
#include "controller/sound/SoundCtrller.h"

namespace {
constexpr const char* kStand = "stand";
constexpr const char* kOpen = "open";
constexpr const char* kKeepOpen = "keepOpen";
constexpr const char* kEat = "eat";
constexpr const char* kResponse1 = "response1";
constexpr const char* kResponse2 = "response2";
constexpr const char* kWrong = "wrong";
}  // namespace

Rabbit::Rabbit(std::shared_ptr<rt::MovieClip> clip) : clip_(std::move(clip)) { show(kStand); }

Rabbit::~Rabbit() = default;

std::shared_ptr<rt::MovieClip> Rabbit::animation() const {
  if (!clip_ || clip_->numChildren() == 0) return nullptr;
  return std::dynamic_pointer_cast<rt::MovieClip>(clip_->getChildAt(0));
}

void Rabbit::show(const char* label) {
  hook_.clear();
  if (clip_) clip_->gotoAndStop(label);
}

void Rabbit::open() {
  if (!clip_ || status_ == OPEN || status_ == KEEP_OPEN) return;
  status_ = OPEN;
  show(kOpen);
  // Hooked only after show(), because animation() looks up the child of the label showing now.
  hook_.add(animation(), rt::slot(&Rabbit::onOpened, this));
}

void Rabbit::onOpened() {
  if (!clip_) return;
  status_ = KEEP_OPEN;
  show(kKeepOpen);
}

void Rabbit::stand() {
  if (!clip_ || status_ == STAND) return;
  status_ = STAND;
  show(kStand);
}

void Rabbit::wrong() {
  if (!clip_) return;
  status_ = WRONG;
  show(kWrong);
}

void Rabbit::eat() {
  if (!clip_ || status_ == EAT) return;
  status_ = EAT;
  SoundCtrller::getInstance().showFxNow(FX_EAT);
  show(kEat);
  hook_.add(animation(), rt::slot(&Rabbit::onEaten, this));
}

void Rabbit::onEaten() {
  if (!clip_) return;
  auto& sound = SoundCtrller::getInstance();
  sound.stopFx(FX_EAT);
  sound.showFxNow(FX_RABBIT_HAPPY);
  status_ = RESPONSE;
  show(RandomOrder::firstOfTwo() ? kResponse1 : kResponse2);
  hook_.add(animation(), rt::slot(&Rabbit::onResponded, this));
}

void Rabbit::onResponded() {
  if (!clip_ || !clip_->stage()) return;
  // Status and label are back to standing before the event goes out, so a listener can call open()
  // from its handler and have it accepted.
  status_ = STAND;
  show(kStand);
  dispatchEvent(rt::Event(rt::Event::COMPLETE));
}

void Rabbit::watchFood(rt::Point stagePoint) {
  if (!clip_ || status_ != KEEP_OPEN) return;
  auto anim = animation();
  auto eyes = anim ? anim->getChild<rt::DisplayContainer>("eyes") : nullptr;
  if (!eyes) return;
  rt::Point p = eyes->globalToLocal(stagePoint);
  for (auto [name, centre] : {std::pair{"eye1", kEye1Centre}, std::pair{"eye2", kEye2Centre}}) {
    auto eye = eyes->child(name);
    if (!eye) continue;
    // Angle and distance amount to adding 0.05 of the offset on each axis: with p at (172, 4),
    // eye1 gets d = 100 and a = 0 and lands at (77, 4).
    double a = std::atan2(p.y - centre.y, p.x - centre.x);
    double d = std::hypot(p.x - centre.x, p.y - centre.y);
    eye->setPosition(centre.x + kEyeFollow * d * std::cos(a), centre.y + kEyeFollow * d * std::sin(a));
  }
}

void Rabbit::destroy() {
  hook_.clear();
  clip_.reset();
}
