/*
 * Turns an outline table into the queue of straight segments that the child traces. build walks
 * the pieces forward, asks the sampling rule about curves only, and takes the points between from
 * at(). It reverses the finished list at the end.
 */
#include "abc_animals/subgames/line/OutlinePath.h"

#include <cmath>
#include <vector>

#include "abc_letters/PathTracer.h"
#include "log.h"

rt::Point OutlinePiece::at(double t) const {
  if (!curve()) return {p[0].x + (p[1].x - p[0].x) * t, p[0].y + (p[1].y - p[0].y) * t};
  double a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x, a * p[0].y + b * p[1].y + c * p[2].y};
}

namespace OutlinePath {

int byChord(const OutlinePiece& curve) {
  rt::Point a = curve.start(), b = curve.end();
  // The cast drops the fraction: a chord of 47 gives 4 segments, one of 8 gives 0 and so 1.
  int n = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / kChordStep);
  return n > 0 ? n : 1;
}

int fixed(const OutlinePiece&) { return kFixedSamples; }

std::deque<LineVo> build(std::span<const OutlinePiece> pieces, Samples samples, const std::string& owner) {
  std::vector<std::pair<rt::Point, rt::Point>> forward;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const OutlinePiece& piece = pieces[i];
    int n = piece.curve() ? samples(piece) : 1;
    rt::Point from = piece.start();
    for (int k = 1; k <= n; ++k) {
      rt::Point to = k == n ? piece.end() : piece.at(static_cast<double>(k) / n);
      if (std::hypot(to.x - from.x, to.y - from.y) < PathTracer::kOnEnd) {
        logWarning(owner, "a segment of length 0 left out: piece", i + 1, "sample", k, "at", from.x, from.y);
        // `from` stays at the last kept point, so the next sample of this piece closes the gap.
        continue;
      }
      forward.emplace_back(from, to);
      from = to;
    }
  }
  std::deque<LineVo> segments;
  // Segments A-B, B-C come out as C-B, B-A.
  for (auto it = forward.rbegin(); it != forward.rend(); ++it) segments.emplace_back(it->second, it->first);
  return segments;
}

}  // namespace OutlinePath
