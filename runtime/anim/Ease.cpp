/*
 * Builds most easing curves from a few "in" shapes and two wrappers: one mirrors a curve, the
 * other joins a half-size copy to its mirror at the midpoint. Elastic and bounce are written
 * directly as "out" curves. Parameters and inner curves are captured by value, so a curve stays
 * valid after the function that built it returns.
 */
#include "runtime/anim/Ease.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>

namespace rt {

namespace {

using Curve = Ease::Curve;

// With t^2, t = 0.25 gives 1 - 0.75^2 = 0.4375, where the plain curve gives 0.0625.
Curve reversed(Curve in) {
  return [in = std::move(in)](double t) { return 1 - in(1 - t); };
}

// The halves meet at 0.5 because in(1) = 1. With t^2, t = 0.25 gives 0.5^2 / 2 = 0.125 and t =
// 0.75 gives 1 - 0.125 = 0.875.
Curve inThenOut(Curve in) {
  return [in = std::move(in)](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

Curve power(int n) {
  return [n](double t) { return std::pow(t, n); };
}

// For positive s the result is negative until t = s / (s + 1), about 0.63 with the default
// overshoot.
Curve backInCurve(double s) {
  return [s](double t) { return (s + 1) * t * t * t - s * t * t; };
}

Curve sineInCurve() {
  return [](double t) { return 1 - std::cos(t * std::numbers::pi / 2); };
}

// A stream drops trailing zeros, so 1.7 reads "backOut(1.7)"; std::to_string would give 1.700000.
std::string withArgument(const char* name, double value) {
  std::ostringstream s;
  s << name << '(' << value << ')';
  return s.str();
}

// Elastic: the period of the spring's swing, in units of the tween's length.
constexpr double kElasticPeriod = 2 * std::numbers::pi / 3;
// The swing halves with every tenth of the tween, as 2^(-10 t) does.
constexpr double kElasticDecay = 10;
// Makes the sine start at -1: -0.75 * 2 pi / 3 is -pi / 2, so the curve begins at -1 + 1 = 0.
constexpr double kElasticPhase = 0.75;

// Bounce: the drop and three bounces, each arc a parabola of this steepness; the arcs end at these
// fractions of the tween's length.
constexpr double kBounceSteepness = 7.5625;
// The steepness is this span squared, so the first arc, (2.75 t)^2, reaches 1 exactly at t = 1 /
// 2.75.
constexpr double kBounceSpan = 2.75;

}  // namespace

Ease::Ease() : Ease(quadOut()) {}
Ease::Ease(Curve curve, std::string name) : curve_(std::move(curve)), name_(std::move(name)) {}

Ease Ease::linear() {
  return {[](double t) { return t; }, "linear"};
}

Ease Ease::quadIn() { return {power(2), "quadIn"}; }
Ease Ease::quadOut() { return {reversed(power(2)), "quadOut"}; }
Ease Ease::quadInOut() { return {inThenOut(power(2)), "quadInOut"}; }
Ease Ease::cubicIn() { return {power(3), "cubicIn"}; }
Ease Ease::cubicOut() { return {reversed(power(3)), "cubicOut"}; }
Ease Ease::cubicInOut() { return {inThenOut(power(3)), "cubicInOut"}; }
Ease Ease::quartIn() { return {power(4), "quartIn"}; }
Ease Ease::quartOut() { return {reversed(power(4)), "quartOut"}; }
Ease Ease::quartInOut() { return {inThenOut(power(4)), "quartInOut"}; }
Ease Ease::quintIn() { return {power(5), "quintIn"}; }
Ease Ease::quintOut() { return {reversed(power(5)), "quintOut"}; }
Ease Ease::quintInOut() { return {inThenOut(power(5)), "quintInOut"}; }

Ease Ease::sineIn() { return {sineInCurve(), "sineIn"}; }
Ease Ease::sineOut() { return {reversed(sineInCurve()), "sineOut"}; }
Ease Ease::sineInOut() { return {inThenOut(sineInCurve()), "sineInOut"}; }

Ease Ease::backIn(double s) { return {backInCurve(s), withArgument("backIn", s)}; }
Ease Ease::backOut(double s) { return {reversed(backInCurve(s)), withArgument("backOut", s)}; }
Ease Ease::backInOut(double s) { return {inThenOut(backInCurve(s)), withArgument("backInOut", s)}; }

Ease Ease::elasticOut() {
  return {[](double t) {
            if (t <= 0) return 0.0;
            // The formula alone would end at about 1.0005, so the end value is pinned.
            if (t >= 1) return 1.0;
            return std::pow(2, -kElasticDecay * t) * std::sin((kElasticDecay * t - kElasticPhase) * kElasticPeriod) + 1;
          },
          "elasticOut"};
}

Ease Ease::bounceOut() {
  return {[](double t) {
            // Each arc: steepness * (t - centre)^2 + floor, touching 1 at its ends.
            struct Arc {
              double end, centre, floor;
            };
            // Each floor is 1 minus the square of the arc's half width in span units: 1 - 0.5^2 =
            // 0.75, then 0.25 and 0.125 give the other two. The infinite end lets t = 1 fall in
            // the last arc, where 0.125^2 + 0.984375 = 1.
            static constexpr Arc kArcs[] = {
                {1 / kBounceSpan, 0, 0},
                {2 / kBounceSpan, 1.5 / kBounceSpan, 0.75},
                {2.5 / kBounceSpan, 2.25 / kBounceSpan, 0.9375},
                {std::numeric_limits<double>::infinity(), 2.625 / kBounceSpan, 0.984375},
            };
            for (const Arc& a : kArcs) {
              if (t < a.end) return kBounceSteepness * (t - a.centre) * (t - a.centre) + a.floor;
            }
            return 1.0;
          },
          "bounceOut"};
}

}  // namespace rt
