/*
 * Plays the bat and crocodile outline games through simulated touches and checks what the player
 * would see and hear. Each typed test runs once per game, and the values that differ between the
 * two come from Traits. The fixture converts content coordinates to stage coordinates, because the
 * outline is stored in the former and touches are sent in the latter. The tests that play call
 * onStart() first, drive the finger, and then advance frames or time so that painting and speech
 * can run on. The two plain tests at the end cover the daily task, which only the bat reports.
 */
#include "abc_animals/subgames/line/LineAnimalGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "abc_animals/subgames/line/LineBat.h"
#include "abc_animals/subgames/line/LineCrocodile.h"
#include "subgames/Art.h"
#include "subgames/FirstClip.h"
#include "subgames/SpokenWord.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"
#include "vo/GameData.h"

namespace {

// The primary template has no definition, so a game added to Games without its own specialisation
// fails to compile instead of running with another game's values.
template <class Game>
struct Traits;
template <>
struct Traits<LineBat> {
  static constexpr const char* kPackage = "swfs/linebat";
  static constexpr size_t kSegments = 361;
  static constexpr const char* kSpeech = LineBat::FX_ITS_A_BAT;
  static constexpr const char* kAnimalSound = "";
};
template <>
struct Traits<LineCrocodile> {
  static constexpr const char* kPackage = "swfs/linecrocodile";
  static constexpr size_t kSegments = 303;
  static constexpr const char* kSpeech = LineCrocodile::FX_ITS_A_CROCODILE;
  static constexpr const char* kAnimalSound = LineCrocodile::FX_CROCODILE_SD;
};

constexpr int kSpeechGuardMs = 6000;  // longer than two readings of either closing speech

// The base class depends on Game, so its members are not found by plain name. The using lines
// bring in game and h; the other inherited members are reached through this->.
template <class Game>
class LineAnimal : public AnimalGameFixture<Game> {
 protected:
  using Base = AnimalGameFixture<Game>;
  using Base::game;
  using Base::h;

  const char* package() const override { return Traits<Game>::kPackage; }

  // Takes a point in the coordinates of the outline table and of the arrow, and returns the stage
  // point that h.press() and h.move() expect.
  rt::Point stageOf(rt::Point content) const { return game->content()->localToGlobal(content); }
  rt::Point arrowOnStage() const { return stageOf({game->arrow()->x(), game->arrow()->y()}); }
  // A layer with nothing drawn on it has no width, so width alone tells whether a piece was
  // painted.
  static bool painted(const rt::Shape& layer) { return layer.width() > 0; }

  // Presses on the arrow, moves the finger to the end of every segment still to trace, one per frame,
  // lifts it, and lets the painting finish.
  void traceAll() {
    // This is a copy, because the tracer's own list shrinks while the finger moves. It must be
    // taken before the press and must not be empty, as its last segment gives the point of
    // release.
    std::deque<LineVo> path = game->tracer().segments();
    rt::Point from = arrowOnStage();
    h.press(from.x, from.y);
    h.frames(1);
    for (const LineVo& s : path) {
      rt::Point p = stageOf(s.pt2);
      h.move(p.x, p.y);
      h.frames(1);
    }
    rt::Point end = stageOf(path.back().pt2);
    h.release(end.x, end.y);
    // The painting may lag behind the finger. The wait ends after 100 frames even if the outline
    // is still open, so a stuck game makes the caller's checks fail instead of hanging the run.
    for (int guard = 0; guard < 100 && !game->outlineClosed(); ++guard) h.frames(1);
  }
  void tapMusicBtn() { this->tapAt(this->at(game->musicBtn())); }
  // Taps the centre of the animal's bounds, measured on the stage, then runs one frame. A clip
  // that was already playing has therefore moved on by the time this returns.
  void pressAnimal() {
    rt::Rect r = game->animal()->getBounds(&h.stage());
    h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    h.frames(1);
  }
  int timesPlayed(size_t mark, const std::string& id) const {
    auto names = this->played(mark);
    return static_cast<int>(std::count(names.begin(), names.end(), id));
  }
};

struct GameNames {
  template <class T>
  static std::string GetName(int) {
    // The choice is two-way: each type other than LineBat is named Crocodile, so another game in
    // the list needs its own branch.
    return std::is_same_v<T, LineBat> ? "Bat" : "Crocodile";
  }
};
using Games = ::testing::Types<LineBat, LineCrocodile>;
TYPED_TEST_SUITE(LineAnimal, Games, GameNames);

// The angle is checked against atan2 of the first segment, turned into degrees. The bat's first
// segment goes from (363.3, -171.05) to (360.85, -162.1), so dx is -2.45, dy is 8.95 and the arrow
// stands at about 105.3 degrees.
TYPED_TEST(LineAnimal, BuiltWithTheArrowOnTheStartTurnedAlongTheFirstSegment) {
  auto& game = this->game;
  EXPECT_EQ(game->segmentsBuilt(), Traits<TypeParam>::kSegments);
  const LineVo& first = game->tracer().segments().front();
  rt::Point start = TypeParam::path().front().start();
  EXPECT_DOUBLE_EQ(game->arrow()->x(), start.x);
  EXPECT_DOUBLE_EQ(game->arrow()->y(), start.y);
  EXPECT_NEAR(game->arrow()->rotation(),
              std::atan2(first.pt2.y - first.pt1.y, first.pt2.x - first.pt1.x) * 180 / std::numbers::pi, 1e-9);
  EXPECT_FALSE(game->arrow()->getChildByName("outline")->visible());
  EXPECT_FALSE(game->musicBtn()->visible());
  EXPECT_EQ(game->musicBtn()->currentFrame(), LineAnimalGame::kIdleLook);
  EXPECT_EQ(game->animal()->currentFrame(), LineAnimalGame::kTracingFrame);
  EXPECT_EQ(game->content()->getChildIndex(game->layer().get()), LineAnimalGame::kLayerIndex);
  EXPECT_EQ(game->content()->getChildIndex(game->animal().get()), 1) << "the layer paints over the guide";
}

// Ties the artwork to the code: the dots drawn in the package and the points in the table must
// agree, so a change to one needs the same change to the other. There is one dot more than there
// are pieces, because the start is counted twice: 79 for the bat's 78 pieces.
TYPED_TEST(LineAnimal, ThePackagesGuideDotsStandOnTheTablesPieceEndsInTracingOrder) {
  auto look = this->game->animal()->template getChild<rt::MovieClip>("look");
  ASSERT_NE(look, nullptr);
  auto guide = look->template getChild<rt::DisplayContainer>("guide");
  ASSERT_NE(guide, nullptr);
  auto pieces = TypeParam::path();
  // The first piece's start, then each piece's start from the last piece back to the second, then the
  // first piece's start again.
  std::vector<rt::Point> want = {pieces.front().start()};
  // The loop stops at 1 because piece 0 is added separately on both sides of it. The index is
  // unsigned, so a condition of i >= 0 would never end.
  for (size_t i = pieces.size() - 1; i >= 1; --i) want.push_back(pieces[i].start());
  want.push_back(pieces.front().start());
  ASSERT_EQ(guide->numChildren(), static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    // The dots sit inside nested clips, so each position is converted to content coordinates
    // before it is compared with the table.
    rt::Point at = Art::positionIn(*guide->getChildAt(static_cast<int>(i)), *this->game->content());
    EXPECT_NEAR(at.x, want[i].x, 1e-6) << "dot " << i + 1;
    EXPECT_NEAR(at.y, want[i].y, 1e-6) << "dot " << i + 1;
  }
}

TYPED_TEST(LineAnimal, ADragTheOtherWayPaintsNothingAndOneAlongTheOutlinePaintsItsPieces) {
  auto& game = this->game;
  auto& h = this->h;
  game->onStart();
  h.wait(1000);  // the drawing sound counts from the last painted piece, taken as 0 before any
  size_t mark = this->sound->mark();
  const LineVo first = game->tracer().segments().front();
  double len = std::hypot(first.pt2.x - first.pt1.x, first.pt2.y - first.pt1.y);
  constexpr double kBack = 150;  // how far the finger goes against the first segment
  // Steps from the segment's start against its unit direction. For the bat the length is about
  // 9.28, so the point lies 39.6 to the right of the start and 144.7 above it, near (402.9,
  // -315.7).
  rt::Point back = {first.pt1.x - (first.pt2.x - first.pt1.x) / len * kBack,
                    first.pt1.y - (first.pt2.y - first.pt1.y) / len * kBack};
  rt::Point from = this->arrowOnStage();
  h.press(from.x, from.y);
  h.frames(1);
  EXPECT_TRUE(game->arrow()->getChildByName("outline")->visible()) << "shown while the finger is down";
  // Ten equal steps of 15 units, one per frame, so the game sees a drag and not a single jump.
  for (int k = 1; k <= 10; ++k) {
    rt::Point p = this->stageOf({first.pt1.x + (back.x - first.pt1.x) * k / 10,
                                 first.pt1.y + (back.y - first.pt1.y) * k / 10});
    h.move(p.x, p.y);
    h.frames(1);
  }
  EXPECT_FALSE(this->painted(*game->layer()));
  // The segment being traced is held in current(), outside the queue, so both have to be counted.
  // The full number means that not one segment has been used up.
  EXPECT_EQ(game->tracer().segments().size() + (game->tracer().current() ? 1 : 0), Traits<TypeParam>::kSegments);
  EXPECT_FALSE(this->playedSince(mark, PathTracer::FX_DRAW_LINE));
  // Now forwards, along the first twenty segments.
  std::deque<LineVo> path = game->tracer().segments();
  // Puts a segment already taken off the queue back in front, so that path[0] is the first segment
  // in either case.
  if (game->tracer().current()) path.push_front(*game->tracer().current());
  for (int k = 0; k < 20; ++k) {
    rt::Point p = this->stageOf(path[k].pt2);
    h.move(p.x, p.y);
    h.frames(1);
  }
  // A few frames with the finger at rest let the painting catch up before the counts are compared.
  h.frames(3);
  EXPECT_TRUE(this->painted(*game->layer()));
  // Twenty finger moves use up exactly twenty segments, which leaves 341 of 361 for the bat and
  // 283 of 303 for the crocodile.
  EXPECT_EQ(game->tracer().segments().size() + (game->tracer().current() ? 1 : 0), Traits<TypeParam>::kSegments - 20);
  EXPECT_TRUE(this->playedSince(mark, PathTracer::FX_DRAW_LINE));
  EXPECT_DOUBLE_EQ(game->arrow()->x(), path[19].pt2.x) << "the arrow runs along the painted pieces";
  rt::Point end = this->stageOf(path[19].pt2);
  h.release(end.x, end.y);
  h.frames(1);
  EXPECT_FALSE(game->arrow()->getChildByName("outline")->visible());
  EXPECT_FALSE(game->outlineClosed());
}

// Follows the whole ending in order: line removed, animal animated, speech read twice, prize
// given, everything back at rest. The checks right after traceAll() look at the first reading,
// those after the long wait at the end of the second.
TYPED_TEST(LineAnimal, TheClosedOutlineAnimatesTheAnimalReadsTheSpeechTwiceThenGivesThePrize) {
  auto& game = this->game;
  auto& h = this->h;
  const std::string speech = Traits<TypeParam>::kSpeech;
  game->onStart();
  // unlockWord is static and outlives a single game, so a word left by an earlier test would spoil
  // the check that no prize has come yet.
  GameData::unlockWord.clear();
  size_t mark = this->sound->mark();
  this->traceAll();
  ASSERT_TRUE(game->outlineClosed());
  EXPECT_FALSE(game->arrow()->visible());
  EXPECT_EQ(game->layer()->parent(), nullptr) << "the painted line gives way to the animal";
  EXPECT_EQ(game->animal()->currentFrame(), LineAnimalGame::kAnimationFrame);
  EXPECT_TRUE(game->musicBtn()->visible());
  EXPECT_EQ(game->musicBtn()->currentFrame(), LineAnimalGame::kSpeakingLook);
  EXPECT_TRUE(this->playedSince(mark, LineAnimalGame::FX_LINE_COMPLETE));
  EXPECT_EQ(this->timesPlayed(mark, speech), 1);
  EXPECT_TRUE(GameData::unlockWord.empty()) << "the prize follows the second reading";
  h.wait(kSpeechGuardMs);
  EXPECT_EQ(this->timesPlayed(mark, speech), 2);
  EXPECT_TRUE(game->prizeGiven());
  EXPECT_EQ(GameData::unlockWord, TypeParam::WORD);
  EXPECT_EQ(game->animal()->currentFrame(), LineAnimalGame::kStandingFrame) << "after its animation";
  EXPECT_EQ(game->musicBtn()->currentFrame(), LineAnimalGame::kIdleLook);
  EXPECT_EQ(this->events.completes, 0) << "the game gives its prize itself";
  // Later taps only say the word.
  GameData::unlockWord.clear();
  // A fresh mark keeps the two readings above out of the count, which must now be 0.
  size_t later = this->sound->mark();
  this->tapMusicBtn();
  EXPECT_TRUE(this->playedSince(later, SpokenWord::id(TypeParam::WORD)));
  h.wait(kSpeechGuardMs);
  EXPECT_EQ(this->timesPlayed(later, speech), 0);
  EXPECT_TRUE(GameData::unlockWord.empty());
  // A lost finger after the close does nothing.
  rt::Point p = this->arrowOnStage();
  h.press(p.x, p.y);
  h.move(p.x + 50, p.y + 50);
  h.release(p.x + 50, p.y + 50);
  h.frames(2);
  EXPECT_FALSE(game->tracer().tracing());
}

// The button keeps its speaking look during a reading, and a tap then must neither say the word
// nor start another reading.
TYPED_TEST(LineAnimal, AMusicBtnTapWhileItReadsIsIgnored) {
  auto& game = this->game;
  game->onStart();
  this->traceAll();
  ASSERT_EQ(game->musicBtn()->currentFrame(), LineAnimalGame::kSpeakingLook);
  size_t mark = this->sound->mark();
  this->tapMusicBtn();
  EXPECT_FALSE(this->playedSince(mark, SpokenWord::id(TypeParam::WORD)));
  EXPECT_EQ(game->readCount(), 1);
}

TYPED_TEST(LineAnimal, APressOnTheAnimalReplaysItsAnimationOnlyWhenItStandsStill) {
  auto& game = this->game;
  auto& h = this->h;
  game->onStart();
  this->traceAll();
  const std::string sound = Traits<TypeParam>::kAnimalSound;
  size_t mark = this->sound->mark();
  h.frames(3);
  // The inner clip's frame is noted before the press. If the press restarted the animation, the
  // frame afterwards would be lower and not higher.
  int frame = firstClip(game->animal())->currentFrame();
  this->pressAnimal();
  EXPECT_GT(firstClip(game->animal())->currentFrame(), frame) << "the animation goes on, not afresh";
  if (!sound.empty()) EXPECT_FALSE(this->playedSince(mark, sound));
  h.wait(kSpeechGuardMs);
  ASSERT_EQ(game->animal()->currentFrame(), LineAnimalGame::kStandingFrame);
  // The animal now stands still, so the same press must start the animation again; 2000 ms is
  // enough for it to play out and return to the standing frame.
  this->pressAnimal();
  EXPECT_EQ(game->animal()->currentFrame(), LineAnimalGame::kAnimationFrame);
  if (!sound.empty()) EXPECT_TRUE(this->playedSince(mark, sound));
  h.wait(2000);
  EXPECT_EQ(game->animal()->currentFrame(), LineAnimalGame::kStandingFrame);
}

TYPED_TEST(LineAnimal, ClosedDuringTheClosingSpeechStopsItAndNoPrizeFollows) {
  auto& game = this->game;
  auto& h = this->h;
  game->onStart();
  GameData::unlockWord.clear();
  this->traceAll();
  ASSERT_TRUE(this->live(Traits<TypeParam>::kSpeech));
  // The button and the animal are fetched before destroy() so that their frames can still be
  // compared once the game has been closed.
  auto button = game->musicBtn();
  auto animal = game->animal();
  game->destroy();
  EXPECT_FALSE(this->live(Traits<TypeParam>::kSpeech));
  EXPECT_FALSE(this->live(LineAnimalGame::FX_LINE_COMPLETE));
  // Waits longer than both readings would have taken, so a callback that survived the close would
  // have had time to give the prize or reset the button.
  h.wait(kSpeechGuardMs);
  EXPECT_TRUE(GameData::unlockWord.empty());
  EXPECT_FALSE(game->prizeGiven());
  EXPECT_EQ(button->currentFrame(), LineAnimalGame::kSpeakingLook) << "no reading completes after the close";
  EXPECT_EQ(animal->currentFrame(), LineAnimalGame::kAnimationFrame) << "the animal step is gone";
}

// Closes the game with the finger still down after ten segments. The path copied beforehand goes
// on supplying points, and moves along the next thirty must not change the tracer.
TYPED_TEST(LineAnimal, ClosedWhileTracingDetachesTheFingerAndSilencesTheDrawing) {
  auto& game = this->game;
  auto& h = this->h;
  game->onStart();
  std::deque<LineVo> path = game->tracer().segments();
  rt::Point from = this->arrowOnStage();
  h.press(from.x, from.y);
  h.frames(1);
  for (int k = 0; k < 10; ++k) {
    rt::Point p = this->stageOf(path[k].pt2);
    h.move(p.x, p.y);
    h.frames(1);
  }
  ASSERT_TRUE(this->live(PathTracer::FX_DRAW_LINE));
  game->destroy();
  EXPECT_FALSE(this->live(PathTracer::FX_DRAW_LINE));
  // Counted after destroy(), so the comparison below covers only the moves made on the closed
  // game.
  size_t left = game->tracer().segments().size();
  for (int k = 10; k < 40; ++k) {
    rt::Point p = this->stageOf(path[k].pt2);
    h.move(p.x, p.y);
    h.frames(1);
  }
  EXPECT_EQ(game->tracer().segments().size(), left);
  EXPECT_FALSE(game->tracer().tracing());
  EXPECT_FALSE(this->live(PathTracer::FX_DRAW_LINE));
}

using Bat = LineAnimal<LineBat>;
using Crocodile = LineAnimal<LineCrocodile>;

// The skip is needed because the day's tasks are drawn once per run: if an earlier test has drawn
// them, the bat's task may not be among them and its report could not be observed.
TEST_F(Bat, ClosingTheOutlineReportsTheDailyTask) {
  if (!todaysTasks({DailyTaskController::TASK_LINK_DOTS_BAT - 1000, 2, 3}))
    GTEST_SKIP() << "today's tasks were drawn by an earlier test of this run";
  game->onStart();
  EXPECT_FALSE(taskDone(DailyTaskController::TASK_LINK_DOTS_BAT));
  traceAll();
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_LINK_DOTS_BAT));
}

TEST_F(Crocodile, ClosingTheOutlineReportsNoDailyTask) {
  // The bat's task is put on the list here as well. Without it, the check that it stays undone
  // would pass for any behaviour of the crocodile game.
  if (!todaysTasks({DailyTaskController::TASK_LINK_DOTS_BAT - 1000, 2, 3}))
    GTEST_SKIP() << "today's tasks were drawn by an earlier test of this run";
  game->onStart();
  traceAll();
  ASSERT_TRUE(game->outlineClosed());
  EXPECT_FALSE(taskDone(DailyTaskController::TASK_LINK_DOTS_BAT));
}

}  // namespace
