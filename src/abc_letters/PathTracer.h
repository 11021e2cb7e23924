#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "controller/TouchInfos.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"
#include "runtime/events/Object.h"
#include "vo/LineVo.h"

// The path tracer: the tracing rule of the letters and of the outline games. The child presses a handle
// (`arrow`, a timeline clip with a child `outline` shown while the finger is down) and drags it along a
// queue of segments; the traced part is painted on a layer with the style's width and colour.
//
// Rules (advance, with the finger's point P in the layer's coordinates, and m its projection on the current
// segment, which is taken from the front of the queue when there is none):
// - m at the segment's start or behind it: nothing changes; the finger's distance from the path is never
//   tested, so only forward progress counts, whatever the side offset.
// - m at its end or beyond: the whole segment is queued for painting, and the next segment is tried with the
//   same P (one move may finish several segments).
// - m inside: the piece start -> m is queued; when less than `snap` remains ahead of m, the rest is queued
//   too and the segment is done, else the segment now starts at m.
// Painting (paintStep, every tick while painting): at most kPiecesPerTick queued pieces are drawn, each as a
// straight round-capped line (a piece that starts where the last one ended continues its line); the arrow
// moves to the end of each and turns toward the next queued one; with `turnAlongCurrent` it turns along the
// current segment once nothing is queued. When nothing is queued,
// there is no current segment and the queue is empty, the path is complete: the painting step leaves the
// ticker and runs its onDone once.
// Sound: while the finger is down, "FX_DRAW_LINE" loops as long as a piece was painted within the last
// 500 ms. A press of another finger while one traces takes over; only the tracing finger's moves count.
//
// Every listener goes through MouseTouch or the frame ticker and is dropped by stop() or when the tracer is
// gone; the layer and the arrow are held as given and may be replaced between paths.
class PathTracer : public rt::Object {
 public:
  struct Style {
    double snap = 20;
    double width = 200;
    uint32_t color = 0;
    bool turnAlongCurrent = false;
  };
  static constexpr int kPiecesPerTick = 10;
  static constexpr uint32_t kSoundIdleMs = 500;
  static constexpr double kOnEnd = 0.001;  // tolerance of "at the start or behind", "at the end or beyond"
  static constexpr const char* FX_DRAW_LINE = "FX_DRAW_LINE";

  PathTracer() = default;
  explicit PathTracer(Style style);
  ~PathTracer() override;
  PathTracer(const PathTracer&) = delete;
  PathTracer& operator=(const PathTracer&) = delete;

  void setStyle(const Style& style) { style_ = style; }
  const Style& style() const { return style_; }
  void setArrow(std::shared_ptr<rt::MovieClip> arrow);
  void setLayer(std::shared_ptr<rt::Shape> layer);
  const std::shared_ptr<rt::Shape>& layer() const { return layer_; }

  // A new path: drops the current segment and the pieces not painted yet.
  void setPath(std::deque<LineVo> segments);
  // The arrow at the start of the first queued segment (or the current one), turned along it.
  void placeArrow();
  // Presses on the arrow start a trace, or no longer do.
  void listenArrow(bool on);
  // The tracing finger's moves and lifts are no longer heard; it must press the arrow again.
  void releaseFinger();
  // The painting step joins the frame ticker; `onDone` runs once when the path is complete.
  void startPainting(rt::Slot onDone = {});
  void stopPainting();
  // Stops everything the tracer registered (arrow presses, the finger, the sound check, the painting) and
  // the drawing sound.
  void stop();

  // The rules, one step each.
  void advance(rt::Point p);
  void paintStep();
  bool complete() const { return !current_ && segments_.empty() && pieces_.empty(); }

  const std::optional<LineVo>& current() const { return current_; }
  const std::deque<LineVo>& segments() const { return segments_; }
  const std::deque<LineVo>& pieces() const { return pieces_; }
  bool tracing() const { return touchId_.has_value(); }
  bool drawingSound() const { return isMusicOn_; }

 private:
  void onDown(rt::PointerEvent& e);
  void onMove(rt::PointerEvent& e);
  void onStop(rt::PointerEvent& e);
  void checkAndDraw();
  void checkActive();
  void turnArrow(rt::Point from, rt::Point to);
  void soundCheck(bool on);
  void painting(bool on);
  rt::Point local(const rt::PointerEvent& e) const;

  Style style_;
  std::shared_ptr<rt::MovieClip> arrow_;
  std::shared_ptr<rt::Shape> layer_;
  std::deque<LineVo> segments_;    // dots: still to trace
  std::optional<LineVo> current_;  // curLine: its start moves forward as the child traces
  std::deque<LineVo> pieces_;      // drawPt: traced, waiting to be painted
  std::optional<rt::Point> pen_;   // where the last painted piece ended on the layer
  std::optional<int> touchId_;
  uint32_t lastActive_ = 0;
  bool isMusicOn_ = false;
  bool painting_ = false;
  bool soundCheck_ = false;
  bool arrowListened_ = false;
  rt::Slot onDone_;
  TouchInfos arrowTouch_;
  TouchInfos fingerTouch_;
};
