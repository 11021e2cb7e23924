/*
 * Plays the egg-hatching game frame by frame and checks the path of each slot: still egg, wobbling
 * egg, hatching, waiting baby, leaving, walking off the screen. The helpers bring all four slots
 * to one of these stages and have to be called in that order, since a tap that comes too early is
 * ignored. Exact frame counts pin down when a line is spoken, while longer waits cover the walk
 * and the win. Further tests cover the walking rule, the daily task of each species, the change of
 * species between plays and closing at awkward moments.
 */
#include "abc_animals/subgames/fudan/FuDan.h"

#include <gtest/gtest.h>

#include <set>

#include "abc_animals/subgames/fudan/SpeciesRotation.h"
#include "subgames/Art.h"
#include "subgames/FirstClip.h"
#include "tests/src/abc_animals/subgames/AnimalGameFixture.h"

namespace {

class Hatch : public AnimalGameFixture<FuDan> {
 protected:
  static constexpr int kIntroFrames = 90;
  static constexpr int kHatchFrames = 60;
  static constexpr int kLeaveFrames = 40;
  // Long enough for any baby of the package to walk off, on any stage.
  static constexpr double kWalkMs = 12000;

  const char* package() const override { return "swfs/fudan"; }

  std::shared_ptr<rt::MovieClip> content() const { return child("content"); }
  std::shared_ptr<rt::MovieClip> slot(int i) const {
    return content()->getChild<rt::MovieClip>("e" + std::to_string(i + 1));
  }
  // What the first clip is depends on the slot's frame: the egg at EGG, the hatching clip at
  // HATCHING. Fetch it again after a tap that changes the state, since the earlier one belongs to
  // the state that was left.
  std::shared_ptr<rt::MovieClip> hatch(int i) const { return firstClip(slot(i)); }
  std::shared_ptr<rt::MovieClip> shell(int i) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(Art::childAt(hatch(i), 1));
  }
  // Taps the middle of what slot i shows (its origin is the egg's bottom, under the nest's front); the tap
  // is taken in the next frame.
  void tapSlot(int i) {
    rt::Point centre = rt::Harness::centreOf(*slot(i));
    h.tap(centre.x, centre.y);
    h.frames(1);
  }
  void toEggs() {
    game->onStart();
    // One frame past the intro, so that its end has been handled and the eggs take taps.
    h.frames(kIntroFrames + 1);
  }
  void hatchAll() {
    // Each tap takes a frame, so the last egg starts three frames after the first, and the wait
    // counts from the last. Tapped in slot order, slot i gets variant i + 1.
    for (int i = 0; i < 4; ++i) tapSlot(i);
    h.frames(kHatchFrames + 1);
  }
  void sendAllOff() {
    for (int i = 0; i < 4; ++i) tapSlot(i);
    h.frames(kLeaveFrames + 1);
  }
};

TEST_F(Hatch, TheBuiltGameShowsItsSpeciesOnStillEggsAndWaitsForTheIntro) {
  int species = game->curIdx();
  ASSERT_GE(species, 1);
  ASSERT_LE(species, 4);
  EXPECT_FALSE(content()->isPlaying());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(slot(i)->currentFrame(), FuDan::EGG);
    auto egg = firstClip(slot(i));
    EXPECT_FALSE(egg->isPlaying());
    EXPECT_GE(egg->totalFrames(), 20);
    // The species is picked by the frame of the clip nested inside the egg, not by the egg's own
    // frame.
    EXPECT_EQ(firstClip(egg)->currentFrame(), species);
    EXPECT_FALSE(game->eggTappable(i));
  }
  h.frames(30);
  EXPECT_EQ(content()->currentFrame(), 1) << "nothing moves before the start";
}

TEST_F(Hatch, TheIntroEndsWithTheInstructionAndWobblingEggsThatTakeTaps) {
  size_t mark = sound->mark();
  game->onStart();
  h.frames(kIntroFrames - 10);
  tapSlot(0);
  EXPECT_EQ(slot(0)->currentFrame(), FuDan::EGG) << "an egg still dropping in takes no tap";
  // Counted from the clip's own frame, because the tap used one: this stops at frame 88, two short
  // of the end, and the next three frames cross it.
  h.frames(kIntroFrames - 2 - content()->currentFrame());
  EXPECT_FALSE(playedSince(mark, FuDan::FX_INTRO_HATCH));
  h.frames(3);
  EXPECT_EQ(content()->currentFrame(), content()->totalFrames());
  EXPECT_FALSE(content()->isPlaying());
  EXPECT_TRUE(playedSince(mark, FuDan::FX_INTRO_HATCH));
  EXPECT_EQ(game->count(), 1);
  std::set<int> frames;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(game->eggTappable(i));
    auto egg = firstClip(slot(i));
    EXPECT_TRUE(egg->isPlaying());
    frames.insert(egg->currentFrame());
  }
  EXPECT_GT(frames.size(), 1u) << "the eggs wobble out of step";
  h.frames(120);
  EXPECT_FALSE(content()->isPlaying()) << "the intro plays once";
}

// Whatever egg is tapped first hatches variant 1, the next variant 2...; an egg takes one tap.
TEST_F(Hatch, VariantsFollowTheOrderOfTheTapsAndAnEggTakesOneTap) {
  toEggs();
  size_t mark = sound->mark();
  // With this order slot 2 gets variant 1, slot 0 variant 2, slot 3 variant 3 and slot 1 variant
  // 4. count() is the variant for the next egg: it starts at 1, is 2 after the first egg and stays
  // 2 when that egg is tapped again.
  const int order[] = {2, 0, 3, 1};
  for (int n = 0; n < 4; ++n) {
    int i = order[n];
    tapSlot(i);
    EXPECT_EQ(slot(i)->currentFrame(), FuDan::HATCHING);
    EXPECT_EQ(game->variantOf(i), n + 1);
    EXPECT_FALSE(game->eggTappable(i));
    tapSlot(i);
    EXPECT_EQ(game->count(), n + 2) << "a second tap hatches nothing more";
    h.frames(3);
  }
  EXPECT_FALSE(live(FuDan::FX_INTRO_HATCH)) << "the first tap stops the instruction";
  int species = game->curIdx();
  for (int n = 0; n < 4; ++n) {
    int i = order[n];
    EXPECT_EQ(hatch(i)->getChild<rt::MovieClip>("animal")->currentFrame(), species);
    // Two nested clips choose the picture: the frame of "animal" is the species, the frame of the
    // clip inside it the variant.
    EXPECT_EQ(firstClip(hatch(i)->getChild<rt::MovieClip>("animal"))->currentFrame(), n + 1);
  }
  h.frames(kHatchFrames);
  for (int variant = 1; variant <= 4; ++variant) {
    EXPECT_TRUE(playedSince(mark, FuDan::lineId(species, variant))) << variant;
  }
}

TEST_F(Hatch, AHatchingEggCracksThenThePoppedOutBabySpeaksAndWaitsForItsOneTap) {
  toEggs();
  int species = game->curIdx();
  tapSlot(1);
  auto clip = hatch(1);
  ASSERT_TRUE(clip);
  EXPECT_GE(clip->totalFrames(), 30);
  EXPECT_EQ(shell(1)->getChild<rt::MovieClip>("line")->currentFrame(), species);
  EXPECT_EQ(shell(1)->getChild<rt::MovieClip>("ke")->currentFrame(), species);
  EXPECT_EQ(game->stateClip(1)->currentFrame(), FuDan::COMING_OUT);
  size_t mark = sound->mark();
  int at = clip->currentFrame();
  h.frames(3);
  EXPECT_EQ(clip->currentFrame(), at + 3) << "stepped: one frame a tick";
  // Stops one frame short of kHatchFrame, so the checks before and after the next step pin the
  // line to that very frame.
  h.frames(FuDan::kHatchFrame - 1 - clip->currentFrame());
  EXPECT_FALSE(playedSince(mark, FuDan::lineId(species, 1)));
  h.frames(1);
  EXPECT_TRUE(playedSince(mark, FuDan::lineId(species, 1)));
  EXPECT_EQ(shell(1)->currentFrame(), species) << "the opened shell shows the species";
  tapSlot(1);
  EXPECT_EQ(game->stateClip(1)->currentFrame(), FuDan::COMING_OUT) << "a baby still hatching takes no tap";
  EXPECT_FALSE(game->babyTappable(1));
  // The refused tap has used one frame since kHatchFrame, so this count ends one tick past the
  // clip's last frame.
  h.frames(clip->totalFrames() - FuDan::kHatchFrame);
  EXPECT_EQ(game->stateClip(1)->currentFrame(), FuDan::WAITING);
  EXPECT_TRUE(game->babyTappable(1));
  tapSlot(1);
  EXPECT_EQ(game->stateClip(1)->currentFrame(), FuDan::LEAVING);
  EXPECT_FALSE(game->babyTappable(1));
  auto leave = firstClip(game->stateClip(1));
  ASSERT_TRUE(leave);
  EXPECT_GT(leave->totalFrames(), 10);
  // A new mark is needed, since the same line was already logged at hatching.
  mark = sound->mark();
  h.frames(FuDan::kLeaveLineFrame - 1 - leave->currentFrame());
  EXPECT_FALSE(playedSince(mark, FuDan::lineId(species, 1)));
  h.frames(1);
  EXPECT_TRUE(playedSince(mark, FuDan::lineId(species, 1))) << "the line again at frame 10";
  tapSlot(1);
  EXPECT_GT(leave->currentFrame(), FuDan::kLeaveLineFrame) << "a leaving baby takes no tap";
  EXPECT_EQ(game->stateClip(1)->currentFrame(), FuDan::LEAVING);
}

struct WalkCase {
  const char* name;
  rt::Rect box;
  double distance;
  int direction;
};

class HatchWalkRule : public ::testing::TestWithParam<WalkCase> {};

// A box whose centre is on or left of the middle walks until its right edge is 100 px past the
// left side; otherwise its left edge goes 100 px past the right side. The visible area runs from
// 215 to 2135, middle 1175. A centre at 1175 gives 1275 - 215 + 100 = 1160 to the left, one at
// 1176 gives 2135 - 1076 + 100 = 1159 to the right. The box already outside gives -100 - 215 + 100
// = -215, which is raised to 0.
TEST_P(HatchWalkRule, ABabyWalksOffByTheNearerSide) {
  const rt::Rect visible{215, 180, 1920, 1080};
  auto walk = FuDan::walkOf(GetParam().box, visible);
  EXPECT_DOUBLE_EQ(walk.distance, GetParam().distance);
  EXPECT_EQ(walk.direction, GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, HatchWalkRule,
    ::testing::Values(WalkCase{"LeftHalf", {400, 900, 200, 200}, 600 - 215 + 100, -1},
                      WalkCase{"CentreExactlyOnTheMiddle", {1075, 900, 200, 200}, 1275 - 215 + 100, -1},
                      WalkCase{"JustRightOfTheMiddle", {1076, 900, 200, 200}, 2135 - 1076 + 100, 1},
                      WalkCase{"RightHalf", {1700, 900, 200, 200}, 2135 - 1700 + 100, 1},
                      WalkCase{"AlreadyBeyondTheLeftEdge", {-200, 900, 100, 200}, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Several babies walk at once, each at 0.1 px per ms away from the nearer side; the win comes when the last
// has walked its distance, by which time every baby is off the screen.
TEST_F(Hatch, BabiesWalkOffTogetherAndTheLastOneWins) {
  toEggs();
  hatchAll();
  sendAllOff();
  ASSERT_EQ(game->walking(), 4u);
  std::array<double, 4> x{};
  for (int i = 0; i < 4; ++i) x[i] = game->stateClip(i)->x();
  // 100 ms at 0.1 px per ms is 10 px, whichever side a baby heads for; the sign of the move gives
  // the side.
  h.advance(100);
  for (int i = 0; i < 4; ++i) {
    double moved = game->stateClip(i)->x() - x[i];
    EXPECT_NEAR(std::abs(moved), 10, 1e-6) << "slot " << i;
    EXPECT_EQ(moved < 0, i < 2) << "the two left nests leave by the left, the others by the right";
  }
  EXPECT_EQ(events.completes, 0);
  h.wait(kWalkMs);
  EXPECT_EQ(game->completeCount(), 4);
  EXPECT_EQ(game->walking(), 0u);
  EXPECT_EQ(events.completes, 1);
  rt::Rect visible = ScreenSolution::getInstance().getViewport(*clip);
  for (int i = 0; i < 4; ++i) {
    rt::Rect box = game->stateClip(i)->getBounds(clip.get());
    EXPECT_TRUE(box.right() < visible.x || box.x > visible.right()) << "slot " << i << " is off the screen";
  }
}

TEST_F(Hatch, TheWinWaitsForTheLastBaby) {
  toEggs();
  hatchAll();
  // Slot 3 is left untapped: its baby still waits after the others have gone, and the win waits
  // with it.
  for (int i = 0; i < 3; ++i) tapSlot(i);
  h.wait(kWalkMs);
  EXPECT_EQ(game->completeCount(), 3);
  EXPECT_EQ(events.completes, 0);
  EXPECT_TRUE(game->babyTappable(3));
  tapSlot(3);
  h.wait(kWalkMs);
  EXPECT_EQ(events.completes, 1);
}

struct SpeciesCase {
  const char* name;
  int species;
  int task;  // 0: none
};

class HatchSpecies : public Hatch, public ::testing::WithParamInterface<SpeciesCase> {
 protected:
  // Has to happen before the game is built, because building takes the species from the stored
  // rotation. A list of one species makes that draw certain.
  void prepare() override {
    DailyTaskController::getInstance() = DailyTaskController{};  // it reads its store once, on its first init
    ASSERT_TRUE(todaysTasks({4, 18, 7}));
    auto store = rt::Store::open(SpeciesRotation::STORE_NAME);
    store->data() = {{"version", "1"}, {"idxs", {GetParam().species}}};
  }
};

TEST_P(HatchSpecies, APlayOfTheStoredSpeciesReportsItsDailyTaskAtTheWin) {
  int species = GetParam().species;
  EXPECT_EQ(game->curIdx(), species);
  EXPECT_EQ(firstClip(firstClip(slot(0)))->currentFrame(), species);
  toEggs();
  hatchAll();
  EXPECT_EQ(hatch(0)->getChild<rt::MovieClip>("animal")->currentFrame(), species);
  sendAllOff();
  EXPECT_FALSE(taskDone(DailyTaskController::TASK_HATCH_THE_CHICKEN) ||
               taskDone(DailyTaskController::TASK_HATCH_DINOSAUR))
      << "nothing is reported before the win";
  h.wait(kWalkMs);
  EXPECT_EQ(events.completes, 1);
  // Turtle and duck carry task 0, which equals neither number, so for them both tasks must stay
  // undone.
  EXPECT_EQ(taskDone(DailyTaskController::TASK_HATCH_THE_CHICKEN), GetParam().task == 1004);
  EXPECT_EQ(taskDone(DailyTaskController::TASK_HATCH_DINOSAUR), GetParam().task == 1018);
}

INSTANTIATE_TEST_SUITE_P(Species, HatchSpecies,
                         ::testing::Values(SpeciesCase{"Dinosaur", 1, 1018}, SpeciesCase{"Turtle", 2, 0},
                                           SpeciesCase{"Duck", 3, 0}, SpeciesCase{"Chicken", 4, 1004}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hatch, FourBuildsOfTheGameShowEachSpeciesOnce) {
  std::set<int> species{game->curIdx()};
  for (int play = 1; play < 4; ++play) {
    // The rotation is kept in the store, not in the game, so it goes on over destroy and make;
    // with the first build this makes four draws.
    game->destroy();
    game = SubGame::make<FuDan>(clip);
    species.insert(game->curIdx());
    EXPECT_EQ(firstClip(firstClip(slot(0)))->currentFrame(), game->curIdx());
  }
  EXPECT_EQ(species.size(), 4u);
}

struct CloseCase {
  const char* name;
  int taps;      // 0 closes during the intro; 1 while the eggs hatch; 2 while the babies leave and walk
  int frames;    // after the last step
};

class HatchClose : public Hatch, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HatchClose, ClosingLeavesNothingPending) {
  game->onStart();
  if (GetParam().taps >= 1) {
    h.frames(kIntroFrames + 1);
    for (int i = 0; i < 4; ++i) tapSlot(i);
  }
  if (GetParam().taps >= 2) {
    h.frames(kHatchFrames + 1);
    for (int i = 0; i < 4; ++i) tapSlot(i);
  }
  h.frames(GetParam().frames);
  game->destroy();
  EXPECT_FALSE(live(FuDan::FX_INTRO_HATCH));
  // Marked after the close. The first wait lets anything still pending run out, the second does
  // the same for the taps made on the closed game.
  size_t mark = sound->mark();
  int count = game->count();
  h.wait(kWalkMs);
  for (int i = 0; i < 4; ++i) tapSlot(i);
  h.wait(kWalkMs);
  EXPECT_TRUE(played(mark).empty()) << "no intro end, hatching frame or walk-off speaks after the close";
  EXPECT_EQ(game->count(), count);
  EXPECT_EQ(events.completes, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(game->eggTappable(i));
    EXPECT_FALSE(game->babyTappable(i));
  }
}

// Frames count from the last tap, so the first slot is three frames further on than the last. 89
// is one short of the intro's 90, and 120 is well past the 40 of leaving, when the babies walk.
INSTANTIATE_TEST_SUITE_P(Moments, HatchClose,
                         ::testing::Values(CloseCase{"DuringTheIntro", 0, 30}, CloseCase{"BeforeTheIntroEnds", 0, 89},
                                           CloseCase{"WhileTheEggsCrack", 1, 10},
                                           CloseCase{"JustBeforeTheBabiesSpeak", 1, 28},
                                           CloseCase{"BeforeTheLeavingLine", 2, 8},
                                           CloseCase{"WhileTheyWalk", 2, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
