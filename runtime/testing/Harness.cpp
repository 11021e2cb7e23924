/*
 * Plays pointer gestures and steps time on a stage, then looks objects up by path. The gesture
 * methods send pointer events straight to the stage and call frames() between them; frames() and
 * wait() both come down to advance(), which may first wait in real time for outside answers, then
 * moves the manual clock and runs one frame. Lookups walk the display tree from the stage, keeping
 * the chain of ancestors, and test that chain against the split path. The clock is installed
 * process-wide for the harness's lifetime, so keep to one live harness at a time.
 */
#include "runtime/testing/Harness.h"

#include <chrono>
#include <cmath>

#include "runtime/assets/PackageLoader.h"
#include "runtime/net/Http.h"
#include "runtime/app/MainQueue.h"
#include <functional>
#include <sstream>

namespace rt {

namespace {

// Empty segments are dropped, so "/panel//ok/" gives panel and ok, and "/" gives an empty pattern
// that findAll() answers with no matches.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> out;
  std::stringstream ss(path);
  std::string seg;
  while (std::getline(ss, seg, '/')) {
    if (!seg.empty()) out.push_back(seg);
  }
  return out;
}

bool segmentMatches(const std::string& seg, const DisplayObject& o) {
  return seg == o.name() || seg == o.className() || seg == o.symbolName();
}

// Does the chain (stage child .. object) match the pattern? "*" stands for zero or more objects, or,
// as the last segment, for one or more.
bool chainMatches(const std::vector<std::string>& pat, size_t pi, const std::vector<const DisplayObject*>& chain,
                  size_t ci) {
  // Both must run out together: "panel" does not match the chain panel, ok, because one object is
  // left over.
  if (pi == pat.size()) return ci == chain.size();
  if (pat[pi] == "*") {
    if (pi + 1 == pat.size()) return ci < chain.size();  // a trailing "*" is any descendant
    for (size_t k = ci; k <= chain.size(); ++k) {
      if (chainMatches(pat, pi + 1, chain, k)) return true;
    }
    return false;
  }
  return ci < chain.size() && segmentMatches(pat[pi], *chain[ci]) && chainMatches(pat, pi + 1, chain, ci + 1);
}

// Reverse drawing order: last child first, each subtree before its parent.
void collect(const DisplayObject& o, std::vector<const DisplayObject*>& chain, const std::vector<std::string>& pat,
             std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (auto c = dynamic_cast<const DisplayContainer*>(&o)) {
    auto kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      chain.push_back(it->get());
      collect(**it, chain, pat, out);
      chain.pop_back();
    }
  }
  // A cheap test of the object itself before the recursive match of its whole chain. It reads
  // pat.back(), so the pattern must not be empty; findAll() returns early for that case.
  bool lastFits = pat.back() == "*" || segmentMatches(pat.back(), o);
  // The chain is empty just for the starting object, so the stage itself is never a match.
  if (!chain.empty() && chain.back() == &o && lastFits && chainMatches(pat, 0, chain, 0)) {
    out.push_back(std::static_pointer_cast<DisplayObject>(const_cast<DisplayObject&>(o).shared_from_this()));
  }
}

}  // namespace

bool effectivelyVisible(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p; p = p->parent()) {
    if (!p->visible()) return false;
  }
  return true;
}

Harness::Harness(int width, int height)
    : stage_(std::make_shared<Stage>(width, height)), loop_(stage_, clock_) {
  // Code that reads the installed clock now follows this harness's manual time until the
  // destructor uninstalls it.
  Clock::install(&clock_);
  stage_->setName("stage");
  stage_->setInputMode(Stage::InputMode::Touch);
}

Harness::~Harness() { Clock::install(nullptr); }

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) advance(FrameLoop::kFrameMs);
}

void Harness::waitForCompletions() {
  // A queue that already holds work needs no waiting: the coming frame has something to do.
  if (networkWaitMs_ <= 0 || !MainQueue::instance().empty()) return;
  std::size_t awaited = Http::awaited();
  // A change in the awaited value starts a fresh budget for answers; while it stays the same, the
  // time already waited keeps counting.
  if (awaited != awaitedAnswers_) answerWaitedMs_ = 0;
  awaitedAnswers_ = awaited;
  bool loads = PackageLoader::inFlight() > 0;
  bool answers = awaited > 0 && answerWaitedMs_ < networkWaitMs_;
  if (!loads && !answers) return;
  // With a limit of 500 ms and 300 already spent on the same answers, 200 remain. A package load
  // in flight gets the full 500 instead.
  double budget = loads ? networkWaitMs_ : networkWaitMs_ - answerWaitedMs_;
  // Measured on the steady clock because the harness's own clock stands still during the wait.
  auto start = std::chrono::steady_clock::now();
  bool posted = MainQueue::instance().waitForPost(budget);
  double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  waitedMs_ += waited;
  if (awaited > 0) answerWaitedMs_ += waited;
  if (!posted) ++networkStalls_;
}

void Harness::advance(double ms) {
  // The order matters: wait first, so what arrives is queued before the frame starts; then move
  // the clock, so the frame runs at the new time; the hook comes last and sees the finished frame.
  waitForCompletions();
  clock_.advance(ms);
  loop_.runFrame();
  if (afterFrame_) afterFrame_();
}

void Harness::wait(double ms) {
  // The small slack absorbs rounding in the summed frame times, so wait(1000) does not run a 61st
  // frame when 60 steps land a hair short. wait(20) runs two frames.
  double end = clock_.exact() + ms - 1e-9;
  while (clock_.exact() < end) advance(FrameLoop::kFrameMs);
}

void Harness::press(double x, double y, int id) { stage_->pointerDown(x, y, id); }
void Harness::move(double x, double y, int id) { stage_->pointerMove(x, y, id); }
void Harness::release(double x, double y, int id) { stage_->pointerUp(x, y, id); }

void Harness::tap(double x, double y, int id) {
  press(x, y, id);
  frames(1);
  release(x, y, id);
  frames(1);
}

void Harness::drag(double x1, double y1, double x2, double y2, double ms, int id) {
  // Rounded up, with at least one move: 40 ms is 2.4 frames and gives 3 moves, 0 ms gives 1. The
  // last move has t = 1, so the pointer reaches the end point before the release there.
  int steps = std::max(1, static_cast<int>(std::ceil(ms / FrameLoop::kFrameMs)));
  press(x1, y1, id);
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    double t = static_cast<double>(i) / steps;
    move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, id);
    frames(1);
  }
  release(x2, y2, id);
  frames(1);
}

void Harness::dragThrough(const std::vector<Point>& points, double ms, int id) {
  if (points.size() < 2) {
    if (!points.empty()) tap(points[0].x, points[0].y, id);
    return;
  }
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  press(points[0].x, points[0].y, id);
  frames(1);
  for (size_t i = 1; i < points.size(); ++i) {
    Point a = points[i - 1], b = points[i];
    // Each leg gets time by its share of the length. Legs of 300 and 100 over 100 ms get 75 and 25
    // ms, which round up to 5 and 2 moves. If the points all coincide the total is 0, and an even
    // split avoids dividing by it.
    double share = total > 0 ? std::hypot(b.x - a.x, b.y - a.y) / total : 1.0 / double(points.size() - 1);
    int steps = std::max(1, static_cast<int>(std::ceil(ms * share / FrameLoop::kFrameMs)));
    for (int k = 1; k <= steps; ++k) {
      double t = static_cast<double>(k) / steps;
      move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, id);
      frames(1);
    }
  }
  release(points.back().x, points.back().y, id);
  frames(1);
}

std::vector<std::shared_ptr<DisplayObject>> Harness::findAll(const std::string& path) const {
  std::vector<std::shared_ptr<DisplayObject>> out;
  auto pat = splitPath(path);
  if (pat.empty()) return out;
  std::vector<const DisplayObject*> chain;
  collect(*stage_, chain, pat, out);
  return out;
}

std::shared_ptr<DisplayObject> Harness::find(const std::string& path) const {
  auto all = findAll(path);
  // A hidden match is still returned when no visible one exists, so a caller that cares must check
  // visibility itself.
  for (auto& o : all) {
    if (effectivelyVisible(*o)) return o;
  }
  return all.empty() ? nullptr : all.front();
}

Point Harness::centreOf(const DisplayObject& o) {
  Rect b = o.globalBounds();
  return {b.x + b.width / 2, b.y + b.height / 2};
}

}  // namespace rt
