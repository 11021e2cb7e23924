/*
 * Plays the two outline-tracing games through simulated touches and checks the arithmetic that
 * clips a bite stamp to the food. A finger path is computed from the current segment's own
 * geometry, mapped from picture to stage coordinates and fed to the harness one point per frame;
 * the assertions then read progress, sounds, layers and pixels. The tests treat a segment's
 * startPoint as the progress point, so a path is computed before its segment is traced. Finishing
 * the outline makes the food grow in, and bites are accepted only after that, which is why the
 * bite test waits first.
 */
#include "abc_food/subgames/linegames/LineGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "abc_food/subgames/linegames/BiteRect.h"
#include "abc_food/subgames/linegames/FollowCircleLineVo.h"
#include "abc_food/subgames/linegames/LineIceCream.h"
#include "abc_food/subgames/linegames/LinePudding.h"
#include "controller/OperatorHint.h"
#include "subgames/SpokenWord.h"
#include "tests/src/subgames/GameFixture.h"
#include "vo/GameData.h"

namespace {

constexpr const char* kPackage = "swfs/line";

// Where a bite stamp lands on a 100 x 50 food: cut on every side it sticks out.
struct BiteCase {
  const char* name;
  // Stamp size, then the position of its top-left corner on the food, negative when it sticks out
  // to the left or top.
  int stampW, stampH, x, y;
  // The part of the stamp that remains, in stamp coordinates; one side is 0 when the stamp misses
  // the food.
  rt::Rect src;
  rt::Point dest;
};

class Bite : public ::testing::TestWithParam<BiteCase> {};

TEST_P(Bite, ClipsTheStampToTheFood) {
  const BiteCase& c = GetParam();
  // A 20 x 20 stamp at (-5, -8) loses 5 columns and 8 rows, so the source starts at (5, 8),
  // measures 15 x 12 and lands at (0, 0).
  BiteRect r = BiteRect::clip(c.stampW, c.stampH, c.x, c.y, 100, 50);
  EXPECT_EQ(r.src.x, c.src.x);
  EXPECT_EQ(r.src.y, c.src.y);
  EXPECT_EQ(r.src.width, c.src.width);
  EXPECT_EQ(r.src.height, c.src.height);
  // When nothing remains, the landing point has no effect, so only the source rectangle is pinned
  // for the two cases that miss.
  if (!r.empty()) {
    EXPECT_EQ(r.dest.x, c.dest.x);
    EXPECT_EQ(r.dest.y, c.dest.y);
  }
}

// The 140 x 80 stamp at (-20, -10) is cut twice per axis: 20 off the left leaves 120, then the
// right edge cuts it to 100; 10 off the top leaves 70, then 50. A stamp at x = 100 starts on the
// first column past the food, so its width becomes 0 while its height stays 20.
INSTANTIATE_TEST_SUITE_P(
    LineGame, Bite,
    ::testing::Values(BiteCase{"Inside", 20, 20, 10, 10, {0, 0, 20, 20}, {10, 10}},
                      BiteCase{"OverTheLeftAndTop", 20, 20, -5, -8, {5, 8, 15, 12}, {0, 0}},
                      BiteCase{"OverTheRightAndBottom", 20, 20, 90, 40, {0, 0, 10, 10}, {90, 40}},
                      BiteCase{"LargerThanTheFoodCutOnBothSides", 140, 80, -20, -10, {20, 10, 100, 50}, {0, 0}},
                      BiteCase{"BesideTheFood", 20, 20, 100, 0, {0, 0, 0, 20}, {100, 0}},
                      BiteCase{"AboveTheFood", 20, 20, 0, -20, {0, 20, 20, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by both games; the parameter selects the game class, and the picture it chooses decides
// where the arrow and the outline are.
template <class Game>
class LineFixture : public GameFixture<Game> {
 protected:
  // Both games use one package. The base class depends on Game, so its members are not found by
  // plain name, hence the using declarations that follow.
  LineFixture() : GameFixture<Game>(kPackage) {}
  using GameFixture<Game>::h;
  using GameFixture<Game>::game;

  std::shared_ptr<rt::MovieClip> arrow() const { return game->picture()->template getChild<rt::MovieClip>("arrow"); }
  // Segments and arrow are in picture coordinates while the harness takes stage coordinates, so
  // each touch has to pass through here.
  rt::Point stageOf(rt::Point picture) const { return game->picture()->localToGlobal(picture); }
  rt::Point arrowOnStage() const { return stageOf({arrow()->x(), arrow()->y()}); }
  // Presses on the arrow, moves through the points (picture coordinates) one per frame, releases.
  void traceThrough(const std::vector<rt::Point>& points) {
    // Read before the press, because the arrow moves along with the progress.
    rt::Point from = arrowOnStage();
    h.press(from.x, from.y);
    h.frames(1);
    for (rt::Point p : points) {
      rt::Point s = stageOf(p);
      h.move(s.x, s.y);
      h.frames(1);
    }
    // With no points the finger lifts where it went down.
    rt::Point end = points.empty() ? from : stageOf(points.back());
    h.release(end.x, end.y);
    h.frames(1);
  }
};

// Points along a segment, every `step` px (straight) or degree (arc), ending a little past its end.
std::vector<rt::Point> along(const FollowLineVo& s, double step) {
  std::vector<rt::Point> out;
  if (auto* arc = dynamic_cast<const FollowCircleLineVo*>(&s)) {
    // Angles of the segment's two ends as seen from the arc's centre, in the range -pi to pi.
    double a = std::atan2(s.startPoint.y - arc->centerPt.y, s.startPoint.x - arc->centerPt.x);
    double e = std::atan2(s.targetPt.y - arc->centerPt.y, s.targetPt.x - arc->centerPt.x);
    // Keeps the sweep in the direction of growing angle when it crosses the jump at pi: from 170
    // to -170 degrees, the end becomes 190 and the sweep is 20 degrees, not 340 backwards.
    if (e < a) e += 2 * M_PI;
    // M_PI / 90 is 2 degrees, so the sweep may run slightly past the end.
    for (double t = a; t < e + M_PI / 90; t += step * M_PI / 180)
      out.push_back({arc->centerPt.x + arc->radius * std::cos(t), arc->centerPt.y + arc->radius * std::sin(t)});
    // A step that does not divide the sweep could leave the loop short, so a point exactly 2
    // degrees past the end closes the path for every step.
    out.push_back({arc->centerPt.x + arc->radius * std::cos(e + M_PI / 90),
                   arc->centerPt.y + arc->radius * std::sin(e + M_PI / 90)});
    return out;
  }
  double len = std::hypot(s.targetPt.x - s.startPoint.x, s.targetPt.y - s.startPoint.y);
  // Starts one step in, since the press is already on the start. A length of 12 with step 5 gives
  // points at 5 and 10, then the extra one at 15.
  for (double d = step; d < len; d += step)
    out.push_back({s.startPoint.x + (s.targetPt.x - s.startPoint.x) * d / len,
                   s.startPoint.y + (s.targetPt.y - s.startPoint.y) * d / len});
  // A finger stopping exactly on the end may leave the progress point a rounding error short of it.
  out.push_back({s.targetPt.x + (s.targetPt.x - s.startPoint.x) * 3 / len,
                 s.targetPt.y + (s.targetPt.y - s.startPoint.y) * 3 / len});
  return out;
}

using IceCream = LineFixture<LineIceCream>;
using Pudding = LineFixture<LinePudding>;

TEST_F(IceCream, BuiltOnPictureOneWithTheArrowOnTheOutlinesFirstPoint) {
  EXPECT_TRUE(game->picture()->visible());
  EXPECT_EQ(game->picture()->name(), "q1");
  EXPECT_FALSE(clip->getChildByName("q2")->visible());
  EXPECT_FALSE(clip->getChildByName("stars")->visible());
  EXPECT_FALSE(clip->getChildByName("eatShape")->visible());
  EXPECT_EQ(game->segmentsLeft(), 6u);
  ASSERT_NE(arrow(), nullptr);
  EXPECT_NEAR(arrow()->x(), game->currentSegment()->startPoint.x, 1e-9) << "the art follows the code's table";
  EXPECT_NEAR(arrow()->y(), game->currentSegment()->startPoint.y, 1e-9);
  auto picture = game->picture();
  EXPECT_EQ(picture->getChildIndex(game->drawingLayer().get()), picture->numChildren() - 2) << "below the topmost";
}

TEST_F(IceCream, ALiftedFingerContinuesFromTheSameProgressPointAndAMoveOffTheOutlineMovesNothing) {
  const FollowLineVo* first = game->currentSegment();
  // Computed while startPoint is still the segment's beginning; the second half is taken from the
  // same list later.
  auto points = along(*first, 5);
  std::vector<rt::Point> half(points.begin(), points.begin() + points.size() / 2);
  traceThrough(half);
  // A copy, since first points at the game's live segment and its startPoint is compared again
  // after the refused move.
  rt::Point progress = first->startPoint;
  EXPECT_NEAR(arrow()->x(), progress.x, 1e-9);
  EXPECT_FALSE(game->drawingSoundOn()) << "the release stops the drawing sound";
  // A press and a move into the middle of the scoop: refused, but the drawing sound runs for 500 ms.
  size_t mark = sound->mark();
  rt::Point a = arrowOnStage();
  h.press(a.x, a.y);
  h.frames(1);
  rt::Point middle = stageOf({-383, -184.7});
  h.move(middle.x, middle.y);
  h.frames(2);
  EXPECT_NEAR(first->startPoint.x, progress.x, 1e-9);
  EXPECT_TRUE(game->drawingSoundOn());
  EXPECT_TRUE(playedSince(mark, LineGame::FX_DRAW_LINE));
  h.wait(600);
  EXPECT_FALSE(game->drawingSoundOn()) << "500 ms after the last move";
  h.release(middle.x, middle.y);
  std::vector<rt::Point> rest(points.begin() + points.size() / 2, points.end());
  // The new press lands on the arrow, so the stroke resumes at the progress point; one finished
  // segment of six leaves 5.
  traceThrough(rest);
  EXPECT_EQ(game->segmentsLeft(), 5u);
}

class Traced : public IceCream {
 protected:
  void traceAll() {
    // The guard turns a stroke that makes no progress into a failed assertion instead of an
    // endless loop; six segments need far fewer than 20 strokes.
    for (int guard = 0; guard < 20 && game->currentSegment() && !game->outlineDone(); ++guard) {
      traceThrough(along(*game->currentSegment(), 6));
    }
  }
};

TEST_F(Traced, TheSixthSegmentFinishesReportsTheTaskShowsTheWinPageAndSpeaksTheWord) {
  // The task is put on today's list before build(), so the game is created with it in place.
  todaysTasks({DailyTaskController::TASK_LINK_DOTS_ICECREAM - 1000, 2, 3});
  build();
  game->onStart();
  size_t mark = sound->mark();
  // The word is static and outlives a test, so a leftover value could otherwise satisfy the check
  // below.
  GameData::unlockWord.clear();
  traceAll();
  ASSERT_TRUE(game->outlineDone());
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_LINK_DOTS_ICECREAM));
  EXPECT_EQ(GameData::unlockWord, "Ice cream");
  EXPECT_TRUE(playedSince(mark, LineGame::FX_LINE_COMPLETE));
  EXPECT_TRUE(playedSince(mark, SpokenWord::id("Ice cream")));
  EXPECT_EQ(game->picture()->currentFrame(), LineGame::kFoodFrame);
  EXPECT_EQ(game->drawingLayer()->parent(), nullptr) << "the traced line vanishes";
  EXPECT_TRUE(clip->getChildByName("stars")->visible());
  auto button = game->picture()->getChild<rt::MovieClip>("musicBtn");
  EXPECT_EQ(button->currentFrame(), 2) << "while the word is spoken";
  EXPECT_EQ(events.completes, 0) << "the game never completes";
  h.wait(3000);
  EXPECT_EQ(button->currentFrame(), 1);
  GameData::unlockWord.clear();
}

TEST_F(Traced, BitesClearOnlyUnderTheStampTurnItAndTheFoodGrowsBackWhenLittleIsLeft) {
  traceAll();
  ASSERT_TRUE(game->outlineDone());
  EXPECT_FALSE(game->takesBites()) << "not while the food grows in";
  h.wait(1500);
  ASSERT_TRUE(game->takesBites());
  auto pixels = game->foodPixels();
  ASSERT_NE(pixels, nullptr);
  // The mask keeps only the alpha byte, so this counts the pixels that are not fully transparent.
  int whole = pixels->countPixels(rt::BitmapData::Compare::Greater, 0, 0xff000000);
  EXPECT_GT(whole, LineGame::kRegrowBelow * 4);
  auto shape = clip->getChild<rt::DisplayContainer>("eatShape")->getChildByName("shape");
  double turn = shape->rotation();
  // A bite at the food's top-left corner removes only what lies on the food, and only there.
  auto view = game->foodView();
  rt::Point corner = view->localToGlobal({0, 0});
  size_t mark = sound->mark();
  h.tap(corner.x, corner.y);
  EXPECT_TRUE(playedSince(mark, LineGame::FX_YUMMY) || playedSince(mark, LineGame::FX_DELICIOUS));
  EXPECT_NEAR(shape->rotation(), turn + 45, 1e-9);
  int afterCorner = pixels->countPixels(rt::BitmapData::Compare::Greater, 0, 0xff000000);
  // Less or equal, because the bitmap's corner may already be transparent and then a bite there
  // removes nothing.
  EXPECT_LE(afterCorner, whole);
  rt::Point middle = view->localToGlobal({pixels->width() / 2.0, pixels->height() * 0.3});
  h.tap(middle.x, middle.y);
  rt::Point p = view->globalToLocal(middle);
  EXPECT_EQ(pixels->getPixel32(int(p.x), int(p.y)) >> 24, 0u) << "eaten under the tap";
  EXPECT_GT(pixels->getPixel32(int(p.x), pixels->height() - 40) >> 24, 0u) << "the cone's tip is still there";
  EXPECT_LT(pixels->countPixels(rt::BitmapData::Compare::Greater, 0, 0xff000000), afterCorner);
  // Two taps are done already; six more make eight, and 8 x 45 degrees is 360, hence the remainder
  // of 0.
  for (int n = 2; n < 8; ++n) h.tap(middle.x, middle.y);
  EXPECT_NEAR(std::fmod(shape->rotation() - turn, 360), 0, 1e-9) << "eight bites turn the stamp full circle";
  // Bite all over until the food grows back.
  for (int i = 0; i < 200 && game->takesBites(); ++i) {
    // The two strides scatter the taps over the food and the remainders keep them inside the
    // bitmap; tap 1 is at (97, 61) if the bitmap is larger than that.
    rt::Point q = view->localToGlobal({double((i * 97) % pixels->width()), double((i * 61) % pixels->height())});
    h.tap(q.x, q.y);
  }
  ASSERT_FALSE(game->takesBites());
  EXPECT_FALSE(view->visible());
  int during = pixels->countPixels(rt::BitmapData::Compare::Greater, 0, 0xff000000);
  h.tap(middle.x, middle.y);
  EXPECT_EQ(pixels->countPixels(rt::BitmapData::Compare::Greater, 0, 0xff000000), during) << "no bite meanwhile";
  h.wait(1500);
  EXPECT_TRUE(game->takesBites());
  EXPECT_TRUE(view->visible());
  EXPECT_EQ(pixels->countPixels(rt::BitmapData::Compare::Greater, 0, 0xff000000), whole) << "whole again";
}

TEST_F(Traced, ClosedWhileDraggingTheSoundStopsAndLaterMovesDoNothing) {
  const FollowLineVo* first = game->currentSegment();
  auto points = along(*first, 5);
  rt::Point a = arrowOnStage();
  h.press(a.x, a.y);
  h.frames(1);
  rt::Point s = stageOf(points[2]);
  h.move(s.x, s.y);
  h.frames(2);
  ASSERT_TRUE(game->drawingSoundOn());
  rt::Point progress = first->startPoint;
  // A second reference keeps the game alive, so that first can still be read after destroy().
  auto keep = game;
  game->destroy();
  EXPECT_EQ(SoundCtrller::getInstance().liveFx(LineGame::FX_DRAW_LINE), nullptr);
  // Further along the outline than the last accepted point, so a move that still counted would
  // shift startPoint.
  rt::Point t = stageOf(points[6]);
  h.move(t.x, t.y);
  h.frames(3);
  EXPECT_NEAR(first->startPoint.x, progress.x, 1e-9);
  h.release(t.x, t.y);
  game.reset();
}

TEST_F(Traced, ClosedBeforeTheFoodHasGrownInIsSafe) {
  traceAll();
  ASSERT_TRUE(game->outlineDone());
  game->destroy();
  // Longer than the 1500 ms in which the food grows in elsewhere, so a step left pending by
  // destroy() would have run by now.
  h.wait(2000);
  EXPECT_EQ(game->foodPixels(), nullptr);
  game.reset();
  GameData::unlockWord.clear();
}

TEST_F(Pudding, TwentyNineSegmentsOpenOutlineAndNoDailyTask) {
  // The ice cream task is on the list here too, so the final check shows that finishing the
  // pudding does not report it.
  todaysTasks({DailyTaskController::TASK_LINK_DOTS_ICECREAM - 1000, 2, 3});
  build();
  EXPECT_EQ(game->picture()->name(), "q2");
  EXPECT_FALSE(clip->getChildByName("q1")->visible());
  EXPECT_EQ(game->segmentsLeft(), 29u);
  EXPECT_NEAR(arrow()->x(), game->currentSegment()->startPoint.x, 1e-9);
  for (int guard = 0; guard < 40 && game->currentSegment() && !game->outlineDone(); ++guard) {
    traceThrough(along(*game->currentSegment(), 8));
  }
  EXPECT_TRUE(game->outlineDone()) << game->segmentsLeft() << " segments left";
  EXPECT_EQ(GameData::unlockWord, "Pudding");
  EXPECT_FALSE(taskDone(DailyTaskController::TASK_LINK_DOTS_ICECREAM));
  GameData::unlockWord.clear();
}

}  // namespace
