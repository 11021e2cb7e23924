/*
 * Draws a number as a row of digit clips and rolls them when it changes. setValue either rebuilds
 * the row or animates it, with addDigit creating each clip; digits_ holds the current row, while
 * clips rolling out remain on layer_ until their tween ends.
 */
#include "ui/JiShu.h"

#include <string>

#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"

JiShu::JiShu() : layer_(std::make_shared<rt::DisplayContainer>()) {
  layer_->setName("digits");
  layer_->setPosition(kDigitLayerX, kDigitLayerY);
  layer_->setMouseChildren(false);
  addChild(layer_);
  // Hidden once placed: hiding it here, before its parent's timeline has placed it, would keep the
  // timeline from ever positioning it.
  addEventListener(rt::Event::ADDED, [this](rt::Event& e) {
    // A digit clip's own ADDED event has another target and is passed over; a value set before the
    // badge joins its parent keeps it visible.
    if (e.target() == this && value_ == 0) setVisible(false);
  }, this);
}

void JiShu::clearDigits() {
  // Rolls still running on the current digits are stopped before their clips are dropped.
  for (auto& d : digits_) rt::Tween::killTweensOf(d);
  digits_.clear();
  layer_->removeChildren();
}

std::shared_ptr<rt::MovieClip> JiShu::addDigit(int digit, size_t place, bool rising, double delayMs) {
  auto clip = rt::ClassRegistry::instance().create<rt::MovieClip>(DIGIT_SYMBOL);
  if (!clip) {
    log(this, "no digit clip", DIGIT_SYMBOL);
    return nullptr;
  }
  clip->gotoAndStop(digit + 1);
  clip->setPosition(static_cast<double>(place) * kDigitStep, rising ? kRollDistance : 0);
  if (rising) {
    clip->setAlpha(0);
    rt::Tween::to(clip, kRollMs, {{"y", 0}, {"alpha", 1}}, {.delay = delayMs});
  }
  layer_->addChild(clip);
  return clip;
}

void JiShu::setValue(int value, bool animate) {
  if (value < 0) {
    log(this, "negative value shown as 0", value);
    value = 0;
  }
  if (value == 0) {
    value_ = 0;
    setVisible(false);
    clearDigits();
    return;
  }
  setVisible(true);
  const std::string text = std::to_string(value);
  // Rolling handles an equal or greater value with at least as many digits; other changes rebuild
  // the row.
  if (!animate || value < value_ || text.size() < digits_.size()) {
    clearDigits();
    for (size_t i = 0; i < text.size(); ++i) {
      if (auto d = addDigit(text[i] - '0', i, false, 0)) digits_.push_back(d);
    }
    value_ = value;
    return;
  }
  const size_t oldCount = digits_.size();
  double delay = 0;
  if (text.size() != oldCount) {
    for (size_t place = oldCount; place < text.size(); ++place) {
      if (auto d = addDigit(text[place] - '0', place, true, 0)) digits_.push_back(d);
    }
    // From 99 to 100 the new last 0 rises at once, the middle 9 turns to 0 after 300 ms and the
    // first 9 to 1 after 600 ms.
    delay += kRollMs;
  }
  for (size_t i = oldCount; i-- > 0;) {
    auto& old = digits_[i];
    int wanted = text[i] - '0';
    // From 129 to 130 the 9 rolls at 0 ms and the 2 at 300 ms; the equal 1 ends the loop.
    if (old && old->currentFrame() == wanted + 1) break;
    auto fresh = addDigit(wanted, i, true, delay);
    if (old) {
      std::weak_ptr<rt::MovieClip> leaving = old;
      std::weak_ptr<rt::DisplayContainer> layer = layer_;
      auto removeLeaving = [leaving, layer](const rt::Slot::Payload&) {
        auto clip = leaving.lock();
        auto parent = layer.lock();
        if (clip && parent) parent->removeChild(clip);
      };
      rt::Tween::to(old, kRollMs, {{"y", -kRollDistance}, {"alpha", 0}},
                    {.delay = delay, .onComplete = rt::Slot::of(removeLeaving, this)});
    }
    // old refers to the entry in digits_, so this puts the rising clip in the row while the
    // leaving one finishes its tween on the layer.
    old = fresh;
    delay += kRollMs;
  }
  // Set without waiting for the roll, so getValue() gives the new number while digits are still
  // moving.
  value_ = value;
}
