/*
 * Checks how finger positions turn into painted lines. setPath loads the segments, advance
 * projects a finger position onto the current one and queues pieces, and once startPainting has
 * been called the frame ticker draws the queue into the layer and carries the arrow along. The
 * first tests call advance directly and read the queue, so they need no stage. The TracerPainting
 * tests run on a harness stage, where a frame has to pass before queued pieces show up as drawing
 * commands, and several of them drive the tracer with touches on the arrow.
 */
#include "abc_letters/PathTracer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MouseTouch.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/testing/Harness.h"

namespace {

using Path = std::deque<LineVo>;

// The segments through the points, in order.
Path chain(std::initializer_list<rt::Point> points) {
  Path path;
  // Null until the first point has been seen, so n points give n - 1 segments and a single point
  // gives an empty path. The pointer stays valid because the list's elements outlive the loop.
  const rt::Point* prev = nullptr;
  for (const rt::Point& p : points) {
    if (prev) path.emplace_back(*prev, p);
    prev = &p;
  }
  return path;
}

// The tolerance absorbs rounding in the projection; the text in what tells which of several
// compared lines failed.
void expectLine(const LineVo& line, rt::Point a, rt::Point b, const std::string& what) {
  EXPECT_NEAR(line.pt1.x, a.x, 1e-6) << what;
  EXPECT_NEAR(line.pt1.y, a.y, 1e-6) << what;
  EXPECT_NEAR(line.pt2.x, b.x, 1e-6) << what;
  EXPECT_NEAR(line.pt2.y, b.y, 1e-6) << what;
}

// One move on the segment (0, 0) -> (100, 0) with snap 20: what is queued for painting and what remains.
struct ProjectionCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  std::string name;
  rt::Point finger;
  std::vector<std::pair<rt::Point, rt::Point>> pieces;
  bool currentLeft;
  rt::Point currentStart;  // when a current segment is left
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProjectionCase. Without it a failure would print the case as raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class Projection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(Projection, OneMoveOnOneSegment) {
  const ProjectionCase& c = GetParam();
  PathTracer tracer({.snap = 20, .width = 10, .color = 0});
  tracer.setPath(chain({{0, 0}, {100, 0}}));
  tracer.advance(c.finger);
  // Fatal on a mismatch, because the loop below indexes pieces() by the expected count.
  ASSERT_EQ(tracer.pieces().size(), c.pieces.size());
  for (size_t i = 0; i < c.pieces.size(); ++i) {
    expectLine(tracer.pieces()[i], c.pieces[i].first, c.pieces[i].second, "piece " + std::to_string(i));
  }
  ASSERT_EQ(tracer.current().has_value(), c.currentLeft);
  if (c.currentLeft) expectLine(*tracer.current(), c.currentStart, {100, 0}, "current segment");
  // Holds even when no current segment is left: the queued pieces have not been painted, and
  // completion waits for that.
  EXPECT_FALSE(tracer.complete()) << "something is left to paint or to trace";
}

// Only the x of the finger counts on this horizontal segment, so y -900 gives the same result as y
// 0. At x 40 there are 60 units left, more than the snap of 20, and the current segment shrinks to
// start at 40. At x 85 only 15 are left, so the remainder is queued too, as a second piece from 85
// to 100, and no current segment stays.
INSTANTIATE_TEST_SUITE_P(
    PathTracer, Projection,
    ::testing::Values(
        ProjectionCase{"BehindTheStartNothing", {-30, 10}, {}, true, {0, 0}},
        ProjectionCase{"AtTheStartNothing", {0, 40}, {}, true, {0, 0}},
        ProjectionCase{"InsideThePieceToTheProjection", {40, 0}, {{{0, 0}, {40, 0}}}, true, {40, 0}},
        ProjectionCase{"FarBesideThePathStillAdvances", {40, -900}, {{{0, 0}, {40, 0}}}, true, {40, 0}},
        ProjectionCase{"LessThanSnapAheadTheRestAtOnce", {85, 30}, {{{0, 0}, {85, 0}}, {{85, 0}, {100, 0}}}, false, {}},
        ProjectionCase{"AtTheEndTheWholeSegment", {100, 5}, {{{0, 0}, {100, 0}}}, false, {}},
        ProjectionCase{"BeyondTheEndTheWholeSegment", {400, -50}, {{{0, 0}, {100, 0}}}, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST(PathTracer, ProgressIsForwardOnlyWhateverTheSideOffset) {
  PathTracer tracer({.snap = 20});
  tracer.setPath(chain({{0, 0}, {0, 200}}));  // a vertical stroke, down
  tracer.advance({50, 80});
  ASSERT_EQ(tracer.pieces().size(), 1u);
  // Along the stroke these are y 60, 80, 10 and -50, none of them beyond the 80 already reached;
  // the large x offsets must not count as progress.
  for (rt::Point back : {rt::Point{0, 60}, rt::Point{-300, 80}, rt::Point{300, 10}, rt::Point{0, -50}}) {
    tracer.advance(back);
    EXPECT_EQ(tracer.pieces().size(), 1u) << "standing still or going back paints nothing";
    expectLine(*tracer.current(), {0, 80}, {0, 200}, "the trace keeps its progress");
  }
  tracer.advance({-250, 120});
  ASSERT_EQ(tracer.pieces().size(), 2u);
  expectLine(tracer.pieces()[1], {0, 80}, {0, 120}, "only the new progress is painted");
}

TEST(PathTracer, OneMoveFinishesSeveralSegmentsInARow) {
  PathTracer tracer({.snap = 20});
  tracer.setPath(chain({{0, 0}, {100, 0}, {200, 0}, {200, 100}}));
  // On the third segment the projection is y 50, which leaves 50 units, more than the snap, so
  // that segment stays open.
  tracer.advance({250, 50});  // beyond the first two, inside the third
  ASSERT_EQ(tracer.pieces().size(), 3u);
  expectLine(tracer.pieces()[0], {0, 0}, {100, 0}, "first segment whole");
  expectLine(tracer.pieces()[1], {100, 0}, {200, 0}, "second segment whole");
  expectLine(tracer.pieces()[2], {200, 0}, {200, 50}, "the third up to the projection");
  // A segment leaves this list when it becomes the current one, so the list can be empty while the
  // third is still being traced.
  EXPECT_TRUE(tracer.segments().empty());
  ASSERT_TRUE(tracer.current());
}

// The tracer's painting on the frame ticker, with a clip as the arrow and a layer, on a stage.
struct TracerPainting : ::testing::Test {
  void SetUp() override {
    sound = std::make_shared<rt::RecordingSoundBackend>();
    rt::Sound::setBackend(sound);
    // The sound controller is shared by all tests in the process, so effects left running by an
    // earlier one are stopped first.
    SoundCtrller::getInstance().stopAllFxs();
    // Touch handling and the ticker are global as well and are bound here to this test's own
    // stage.
    MouseTouch::init(h.stage(), "Android", true);
    Ticker::getInstance().init(h.stage());
    layer = std::make_shared<rt::Shape>();
    arrow = std::make_shared<rt::MovieClip>();
    outline = std::make_shared<rt::Shape>();
    // The press test looks at this child's visibility: shown while a finger traces, hidden after
    // the lift.
    outline->setName("outline");
    outline->graphics().beginFill(0xff0000);
    outline->graphics().drawCircle(0, 0, 40);
    arrow->addChild(outline);
    h.stage().addChild(layer);
    h.stage().addChild(arrow);
    tracer.setLayer(layer);
    tracer.setArrow(arrow);
  }
  void TearDown() override {
    // Stops the tracer while the stage and the sound backend it uses are still in place.
    tracer.stop();
    SoundCtrller::getInstance().stopAllFxs();
    rt::Sound::setBackend(nullptr);
  }
  size_t lines() const {
    size_t n = 0;
    // Each painted piece adds one LineTo, so this count equals the number of pieces painted on the
    // layer so far.
    for (auto& c : layer->graphics().commands()) n += std::holds_alternative<rt::Graphics::LineTo>(c);
    return n;
  }
  // Declared first and therefore destroyed last, so the stage outlives the tracer and the shapes
  // placed on it.
  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  std::shared_ptr<rt::Shape> layer, outline;
  std::shared_ptr<rt::MovieClip> arrow;
  PathTracer tracer{{.snap = 20, .width = 30, .color = 0x123456, .turnAlongCurrent = true}};
  int done = 0;
  rt::Slot onDone = rt::Slot::of([this](const rt::Slot::Payload&) { ++done; });
};

TEST_F(TracerPainting, AtMostTenPiecesATickAndTheArrowFollowsTheLastOne) {
  Path path;
  for (int i = 0; i < 25; ++i) path.emplace_back(rt::Point{i * 10.0, 0}, rt::Point{i * 10.0 + 10, 0});
  tracer.setPath(path);
  tracer.advance({1000, 0});  // beyond the end: all 25 segments queued at once
  ASSERT_EQ(tracer.pieces().size(), 25u);
  tracer.startPainting(onDone);
  // 25 pieces at ten a tick take three ticks: ten, ten and the last five.
  for (size_t expected : {10u, 20u, 25u}) {
    h.frames(1);
    EXPECT_EQ(lines(), expected);
  }
  EXPECT_DOUBLE_EQ(arrow->x(), 250);
  EXPECT_EQ(done, 1) << "the path is complete once the last piece is painted";
  h.frames(3);
  EXPECT_EQ(done, 1) << "completion is reported once";
}

TEST_F(TracerPainting, ChainedPiecesContinueOneLineAndANewLayerStartsItsOwn) {
  auto moves = [](const rt::Shape& shape) {
    size_t n = 0;
    for (auto& c : shape.graphics().commands()) n += std::holds_alternative<rt::Graphics::MoveTo>(c);
    return n;
  };
  Path path;
  for (int i = 0; i < 12; ++i) path.emplace_back(rt::Point{i * 10.0, 0}, rt::Point{i * 10.0 + 10, 0});
  tracer.setPath(path);
  tracer.startPainting(onDone);
  // Five segments are whole. The sixth, from 50 to 60, is cut at 55, and since the 5 units left
  // are under the snap, its rest is queued as well: seven pieces, which fit in one tick.
  tracer.advance({55, 0});
  h.frames(1);
  tracer.advance({1000, 0});  // a later move: its pieces go on from where the first ones ended
  // The six remaining segments bring the total to 7 + 6 = 13 lines.
  h.frames(2);
  EXPECT_EQ(lines(), 13u) << "twelve segments, the sixth painted in two pieces";
  EXPECT_EQ(moves(*layer), 1u) << "one line along the whole sweep";
  auto next = std::make_shared<rt::Shape>();
  h.stage().addChild(next);
  tracer.setLayer(next);
  // This path begins exactly where the old line ended. Joining by position alone would skip the
  // MoveTo, yet the new layer has no line to continue.
  tracer.setPath({LineVo({120, 0}, {120, 50})});
  tracer.startPainting(onDone);
  tracer.advance({120, 500});
  h.frames(1);
  EXPECT_EQ(moves(*next), 1u) << "the new layer's line starts on it";
}

TEST_F(TracerPainting, TheArrowTurnsTowardTheNextPieceAndAlongTheCurrentSegment) {
  tracer.setPath(chain({{0, 0}, {100, 0}, {100, 100}}));
  tracer.placeArrow();
  EXPECT_NEAR(arrow->rotation(), 0, 1e-9);
  tracer.startPainting(onDone);
  tracer.advance({150, 30});  // first segment whole, the second up to y 30
  h.frames(1);
  EXPECT_NEAR(arrow->x(), 100, 1e-9);
  EXPECT_NEAR(arrow->y(), 30, 1e-9);
  // What is left of the current segment runs from (100, 30) to (100, 100). With y growing
  // downwards, that direction is 90 degrees.
  EXPECT_NEAR(arrow->rotation(), 90, 1e-9) << "along the current segment, downwards";
  EXPECT_EQ(done, 0);
}

TEST_F(TracerPainting, OnlyThePressingFingerTracesAndItsLiftStopsTheDrawingSound) {
  tracer.setPath(chain({{100, 100}, {600, 100}}));
  tracer.placeArrow();
  tracer.listenArrow(true);
  tracer.startPainting(onDone);
  h.press(100, 100, 1);
  h.frames(1);
  EXPECT_TRUE(tracer.tracing());
  EXPECT_TRUE(outline->visible());
  h.move(300, 400, 2);  // another finger
  h.frames(1);
  EXPECT_EQ(lines(), 0u);
  // The same position as the other finger's move, so only the touch id, the last argument,
  // explains the different outcome. It projects to x 300.
  h.move(300, 400, 1);
  h.frames(2);
  EXPECT_EQ(lines(), 1u);
  EXPECT_TRUE(tracer.drawingSound());
  h.release(300, 400, 1);
  h.frames(1);
  EXPECT_FALSE(tracer.tracing());
  EXPECT_FALSE(outline->visible());
  EXPECT_FALSE(tracer.drawingSound());
  // One unit before the end of the path, so if the trace were still active this would finish the
  // segment and add lines.
  h.move(599, 100, 1);
  h.frames(1);
  EXPECT_EQ(lines(), 1u) << "moves after the lift do nothing";
}

TEST_F(TracerPainting, TheDrawingSoundStopsHalfASecondAfterTheLastPiece) {
  tracer.setPath(chain({{100, 100}, {600, 100}}));
  tracer.placeArrow();
  tracer.listenArrow(true);
  tracer.startPainting(onDone);
  h.press(100, 100, 1);
  h.move(200, 100, 1);
  h.frames(2);
  EXPECT_TRUE(tracer.drawingSound());
  // The two waits fall on either side of the half second: about 400 ms the sound still plays,
  // about 600 ms it has stopped.
  h.wait(400);
  EXPECT_TRUE(tracer.drawingSound());
  h.wait(200);
  EXPECT_FALSE(tracer.drawingSound()) << "the finger is still down but has not moved on";
}

TEST_F(TracerPainting, StopCancelsEverythingItRegistered) {
  tracer.setPath(chain({{100, 100}, {600, 100}}));
  tracer.placeArrow();
  tracer.listenArrow(true);
  tracer.startPainting(onDone);
  h.press(100, 100, 1);
  h.move(300, 100, 1);
  // Lets one piece be painted first, so the line count of 1 below shows that stop keeps what is
  // drawn and adds nothing.
  h.frames(1);
  tracer.stop();
  h.move(500, 100, 1);
  h.frames(3);
  EXPECT_FALSE(tracer.tracing());
  EXPECT_FALSE(tracer.drawingSound());
  EXPECT_EQ(lines(), 1u) << "nothing moves and nothing is painted any more";
  h.press(100, 100, 1);
  h.frames(1);
  EXPECT_FALSE(tracer.tracing()) << "the arrow no longer starts a trace";
}

}  // namespace
