#pragma once
#include <functional>
#include <string>

namespace rt {

// A progress curve p(t) for tweens: t runs from 0 to 1 over a tween's duration and p(t) says how far
// between its start and end values the properties are (p may leave 0..1 on the way, as back and elastic
// curves do, but every curve here gives p(0) = 0 and p(1) = 1). A default-made Ease is quadratic out, the
// curve of every tween that names none. Each "out" curve is its "in" curve played backwards,
// out(t) = 1 - in(1 - t), and each "in-out" plays the "in" curve over the first half and the "out" curve
// over the second.
class Ease {
 public:
  using Curve = std::function<double(double)>;

  Ease();  // quadratic out
  Ease(Curve curve, std::string name);

  double operator()(double t) const { return curve_(t); }
  // For logs and test names: "quadOut", "backOut(1.7)"...
  const std::string& name() const { return name_; }

  static Ease linear();
  // Quadratic (t^2), cubic (t^3), quartic (t^4) and quintic (t^5).
  static Ease quadIn();
  static Ease quadOut();
  static Ease quadInOut();
  static Ease cubicIn();
  static Ease cubicOut();
  static Ease cubicInOut();
  static Ease quartIn();
  static Ease quartOut();
  static Ease quartInOut();
  static Ease quintIn();
  static Ease quintOut();
  static Ease quintInOut();
  // Sine: in(t) = 1 - cos(t * pi / 2).
  static Ease sineIn();
  static Ease sineOut();
  static Ease sineInOut();
  // Back: pulls back before leaving (in) or overshoots before settling (out) by an amount set by
  // `overshoot`: in(t) = (s + 1) t^3 - s t^2, so out(t) = 1 + (s + 1)(t - 1)^3 + s (t - 1)^2.
  static constexpr double kDefaultOvershoot = 1.70158;
  static Ease backIn(double overshoot = kDefaultOvershoot);
  static Ease backOut(double overshoot = kDefaultOvershoot);
  static Ease backInOut(double overshoot = kDefaultOvershoot);
  // A spring settling on the end value: out(t) = 2^(-10 t) sin((10 t - 0.75) * 2 pi / 3) + 1.
  static Ease elasticOut();
  // A ball dropped on the end value, bouncing three times lower each time.
  static Ease bounceOut();

 private:
  Curve curve_;
  std::string name_;
};

}  // namespace rt
