/*
 * Plays a sound after a stretch without input, cycling through three states: start() counts frame
 * time, onTick() reaches the limit and calls prompt(), and the sound's completion leads back to
 * start(). stop() leaves the cycle from any state. Pointer input resets the count only once init()
 * has registered for it.
 */
#include "controller/OperatorHint.h"

#include <algorithm>

#include "controller/TickerDt.h"
#include "core/Ticker.h"
#include "runtime/app/Timers.h"

namespace {

constexpr const char* kWatchedTypes[] = {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::TOUCH_BEGIN,
                                         rt::PointerEvent::MOUSE_MOVE, rt::PointerEvent::TOUCH_MOVE};

// Until a sound controller is plugged in: nothing plays, and the request completes on the next frame.
void silentPlay(const std::string&, const rt::Slot& onComplete) { rt::Timers::instance().after(0, onComplete); }

}  // namespace

OperatorHint& OperatorHint::getInstance() {
  static auto instance = std::make_shared<OperatorHint>();
  return *instance;
}

void OperatorHint::setSound(PlayFn play, StopFn stop) {
  play_ = std::move(play);
  stop_ = std::move(stop);
}

void OperatorHint::init(rt::Stage& stage) {
  for (const char* type : kWatchedTypes) {
    stage.addEventListener(type, rt::slot(&OperatorHint::onPointer, this), true);
  }
}

void OperatorHint::start() {
  idleTime_ = 0;
  state_ = State::Counting;
  Ticker::getInstance().addListener(rt::slot(&OperatorHint::onTick, this));
}

void OperatorHint::stop() {
  if (stop_) stop_(FX_HINT_DO_STH);
  Ticker::getInstance().removeListener(rt::slot(&OperatorHint::onTick, this));
  state_ = State::Idle;
}

void OperatorHint::onPointer() { idleTime_ = 0; }

void OperatorHint::onTick(nlohmann::json& payload) {
  if (state_ != State::Counting) return;
  // Capped before the cast, so a very long frame cannot overflow the integer: 9990 plus 16.7
  // becomes 10000 and prompts at once.
  idleTime_ = static_cast<int32_t>(std::min<double>(idleTime_ + tickerDt(payload), kIdleMs));
  if (idleTime_ >= kIdleMs) prompt();
}

void OperatorHint::prompt() {
  // stop() sets Idle, so Prompting must be set after it. State and number are both in place before
  // the play call, in case that completes immediately.
  stop();
  state_ = State::Prompting;
  // Say prompt 1 was stopped and 2 is playing: a late completion carrying 1 differs from prompts_
  // and is ignored.
  uint64_t generation = ++prompts_;
  rt::Slot done = rt::Slot::of([this, generation](const rt::Slot::Payload&) { onPromptEnd(generation); }, this);
  if (play_) {
    play_(FX_HINT_DO_STH, done);
  } else {
    silentPlay(FX_HINT_DO_STH, done);
  }
}

void OperatorHint::onPromptEnd(uint64_t generation) {
  // A prompt silenced by stop(), or replaced by a later one, does not re-arm.
  if (state_ == State::Prompting && generation == prompts_) start();
}
