#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/app/Clock.h"
#include "runtime/app/FrameLoop.h"

namespace rt {

// A headless run: a manual clock installed as the run's clock, a stage of a chosen size (touch input by
// default) and the frame loop. Input goes through the stage's real hit testing. Time moves only when told:
// frames(n) steps 1000/60 ms per frame; advance(ms) runs one frame of any dt, 0 and huge values included.
class Harness {
 public:
  explicit Harness(int width = 1920, int height = 1080);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  ManualClock& clock() { return clock_; }
  FrameLoop& loop() { return loop_; }

  // Headless app runs treat the disk and the network as fast, so a scenario sees the same frames on every
  // machine. With `ms` > 0, a frame that finds the main queue empty first waits, up to `ms` of real time,
  // for a package load in flight (loads always complete) or for an HTTP answer a receiver still awaits.
  // HTTP answers get `ms` of real waiting in all until the set of awaited requests changes: a server that
  // never answers holds the run that long once, then the frames (and the ticker time that limits a
  // request) move on at full speed. 0, the default for tests, never waits.
  void setNetworkWait(double ms) { networkWaitMs_ = ms; }
  // Waits that ran out their whole time with nothing posted (a load or answer that did not come).
  int networkStalls() const { return networkStalls_; }
  // Real time spent in those waits since the harness was made, in ms.
  double waitedMs() const { return waitedMs_; }

  void frames(int n);
  void advance(double ms);
  // Called after every frame the harness runs (benchmarks time the frame's drawing here); empty to stop.
  void setAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
  // Frames of 1000/60 ms until at least `ms` has passed (none for ms <= 0).
  void wait(double ms);

  void press(double x, double y, int id = 1);
  void move(double x, double y, int id = 1);
  void release(double x, double y, int id = 1);
  // Press, one frame, release, one frame.
  void tap(double x, double y, int id = 1);
  // Press at the start, a move each frame over `ms` (at least one), release at the end.
  void drag(double x1, double y1, double x2, double y2, double ms, int id = 1);
  // Press at the first point, straight moves through each next one (a move each frame, `ms` shared among
  // the legs by their length, at least one move a leg), release at the last. Fewer than two points: a tap.
  void dragThrough(const std::vector<Point>& points, double ms, int id = 1);

  // The object at a path of instance, class or symbol names from the stage ("*" matches any chain of objects; a trailing "*" any descendant):
  // the first visible match from the top of the drawing order, else the first match at all; null if none.
  std::shared_ptr<DisplayObject> find(const std::string& path) const;
  // Every match, topmost first.
  std::vector<std::shared_ptr<DisplayObject>> findAll(const std::string& path) const;
  // Centre of the object's stage bounds.
  static Point centreOf(const DisplayObject& o);

 private:
  ManualClock clock_;
  std::shared_ptr<Stage> stage_;
  FrameLoop loop_;
  void waitForCompletions();

  double networkWaitMs_ = 0;
  double answerWaitedMs_ = 0;   // real time spent waiting for the HTTP answers awaited now
  std::size_t awaitedAnswers_ = 0;
  int networkStalls_ = 0;
  double waitedMs_ = 0;
  std::function<void()> afterFrame_;
};

// Is the object and every ancestor visible?
bool effectivelyVisible(const DisplayObject& o);

}  // namespace rt
