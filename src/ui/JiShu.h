#pragma once
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"

// A number badge (the play counter of a carousel card). Its digits are instances of the library clip
// "NUM" (frame = digit + 1) on a digit layer at (13.8, 10) in the badge, 52 px apart from x 0.
//
// Shows nothing until a value is set: value 0, hidden as soon as it joins a parent. setValue(0) hides the badge and removes every digit at once. Otherwise
// the badge shows; without animation the digits are rebuilt in place. With animation the change rolls:
// digits the old value lacks rise in at once (from y 80, alpha 0, to y 0, alpha 1, in 0.3 s), then the old
// digits that differ from the new ones at their place are visited from the right until the first equal
// one, each rolling 0.3 s after the one before (or after the risen digit): the new digit rises while the
// old one leaves upwards (to y -80, alpha 0) and is then removed. A smaller value than the one shown, or a
// negative one, is set without animation (a negative one as 0, with a log line).
class JiShu : public rt::MovieClip {
 public:
  static constexpr const char* CLASS = "JiShu";
  static constexpr const char* DIGIT_SYMBOL = "NUM";
  static constexpr double kDigitLayerX = 13.8;
  static constexpr double kDigitLayerY = 10;
  static constexpr double kDigitStep = 52;
  static constexpr double kRollDistance = 80;
  static constexpr double kRollMs = 300;

  JiShu();

  int getValue() const { return value_; }
  void setValue(int value, bool animate = false);

  // The digit clips shown, left to right (those leaving in a roll are not among them).
  const std::vector<std::shared_ptr<rt::MovieClip>>& digits() const { return digits_; }

 private:
  std::shared_ptr<rt::MovieClip> addDigit(int digit, size_t place, bool rising, double delayMs);
  void clearDigits();

  int value_ = 0;
  std::shared_ptr<rt::DisplayContainer> layer_;
  std::vector<std::shared_ptr<rt::MovieClip>> digits_;
};
