#include "core/Ticker.h"

#include "runtime/app/Clock.h"

Ticker& Ticker::getInstance() {
  // Never destroyed: a game or page torn down with the other statics at exit still takes its listeners off.
  static auto* instance = new std::shared_ptr<Ticker>(std::make_shared<Ticker>());
  return **instance;
}

void Ticker::init(rt::DisplayObject& clip, int rate) {
  rate_ = rate;
  stamp_ = rt::Clock::current().now();
  clip.addEventListener(rt::Event::ENTER_FRAME, rt::slot(&Ticker::onEnterFrame, this));
}

void Ticker::onEnterFrame() {
  uint32_t now = rt::Clock::current().now();
  uint32_t dt = now - stamp_;
  stamp_ = now;
  payload_ = {{"dt", dt}, {"factor", dt / 1000.0 * rate_}};
  listener_.broadcast(TICKER, &payload_);
}
