#pragma once
#include <array>
#include <deque>
#include <span>
#include <string>

#include "runtime/display/Geometry.h"
#include "vo/LineVo.h"

// One piece of an outline table: a straight line (2 points: start, end) or a quadratic Bezier curve
// (3 points: start, control point, end). Each piece starts where the previous one ends.
struct OutlinePiece {
  int count = 2;
  std::array<rt::Point, 3> p{};

  bool curve() const { return count == 3; }
  rt::Point start() const { return p[0]; }
  rt::Point end() const { return curve() ? p[2] : p[1]; }
  // The curve's point at t (0..1); a straight piece's point at t along it.
  rt::Point at(double t) const;
};

// The segment queue of a closed outline, as the path tracer takes it: each straight piece is one segment,
// each curve a chain of segments from its start through its points at t = k / n (k = 1..n, so the chain
// ends exactly on the curve's end), n given by the game's rule. The whole list is then reversed, each
// segment too, so the child traces the outline backwards from the first piece's start along the last
// piece. A segment shorter than the tracer's tolerance would stall the trace: it is left out and logged
// under `owner` (the tables hold none).
namespace OutlinePath {

// How many segments a curve gives.
using Samples = int (*)(const OutlinePiece& curve);

// The chord from start to end divided by kChordStep, cut to a whole number, and 1 where that gives 0.
constexpr double kChordStep = 10;
int byChord(const OutlinePiece& curve);
// Always kFixedSamples (t = 0.2, 0.4, 0.6, 0.8, 1).
constexpr int kFixedSamples = 5;
int fixed(const OutlinePiece& curve);

std::deque<LineVo> build(std::span<const OutlinePiece> pieces, Samples samples, const std::string& owner);

}  // namespace OutlinePath
