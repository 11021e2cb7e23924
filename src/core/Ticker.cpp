#include "core/Ticker.h"

#include "runtime/app/Clock.h"

Ticker& Ticker::getInstance() {
  static auto instance = std::make_shared<Ticker>();
  return *instance;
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
