/*
 * The easing curves are compared here with formulas written out a second time in the test, so a
 * slip in either shows up as a difference. A table pairs each curve with its formula, and one loop
 * samples both at the same times. A separate test pins down the default curve, the overshoot and
 * the names.
 */
#include "runtime/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace rt;

namespace {

constexpr double kS = 1.7;  // overshoot used for the back curves
constexpr double kPi = std::numbers::pi;

struct EaseCase {
  Ease ease;
  std::function<double(double)> formula;
};

// Dips below zero before it rises: at t = 0.5 it gives 2.7 * 0.125 - 1.7 * 0.25 = -0.0875.
double backIn(double t) { return (kS + 1) * t * t * t - kS * t * t; }

double bounceOut(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

}  // namespace

TEST(Ease, EveryCurveFollowsItsFormula) {
  const EaseCase cases[] = {
      {Ease::linear(), [](double t) { return t; }},
      {Ease::quadIn(), [](double t) { return t * t; }},
      {Ease::quadOut(), [](double t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::quadInOut(), [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2; }},
      {Ease::cubicIn(), [](double t) { return t * t * t; }},
      {Ease::cubicOut(), [](double t) { return 1 - std::pow(1 - t, 3); }},
      {Ease::cubicInOut(), [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2; }},
      {Ease::quartIn(), [](double t) { return std::pow(t, 4); }},
      {Ease::quartOut(), [](double t) { return 1 - std::pow(1 - t, 4); }},
      {Ease::quartInOut(), [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 - 2 * t, 4) / 2; }},
      {Ease::quintIn(), [](double t) { return std::pow(t, 5); }},
      {Ease::quintOut(), [](double t) { return 1 - std::pow(1 - t, 5); }},
      {Ease::quintInOut(), [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(2 - 2 * t, 5) / 2; }},
      {Ease::sineIn(), [](double t) { return 1 - std::cos(t * kPi / 2); }},
      {Ease::sineOut(), [](double t) { return std::sin(t * kPi / 2); }},
      {Ease::sineInOut(), [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
      {Ease::backIn(kS), backIn},
      {Ease::backOut(kS), [](double t) { return 1 + (kS + 1) * std::pow(t - 1, 3) + kS * std::pow(t - 1, 2); }},
      {Ease::backInOut(kS), [](double t) { return t < 0.5 ? backIn(2 * t) / 2 : 1 - backIn(2 - 2 * t) / 2; }},
      {Ease::elasticOut(),
       [](double t) {
         // The ends are returned as they are, since at t = 1 the formula below would give 1 +
         // 2^-10 * 0.5, about 1.0005, far outside the tolerance.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * 2 * kPi / 3) + 1;
       }},
      {Ease::bounceOut(), bounceOut},
  };
  for (const EaseCase& c : cases) {
    // 0 and 1 check the ends, and 0.5 is where the in-out formulas change to their second half.
    for (double t : {0.0, 0.25, 0.5, 1.0}) {
      EXPECT_NEAR(c.ease(t), c.formula(t), 1e-12) << c.ease.name() << " at t = " << t;
    }
  }
}

TEST(Ease, DefaultIsQuadraticOutAndBackOutOvershoots) {
  // A default-constructed ease is usable: 1 - (1 - 0.5)^2 = 0.75.
  Ease none;
  EXPECT_EQ(none.name(), "quadOut");
  EXPECT_DOUBLE_EQ(none(0.5), 0.75);
  // 1 + 2.7 * (-0.125) + 1.7 * 0.25: past the end value half-way through.
  EXPECT_NEAR(Ease::backOut(kS)(0.5), 1.0875, 1e-12);
  EXPECT_EQ(Ease::backOut(kS).name(), "backOut(1.7)");
}
