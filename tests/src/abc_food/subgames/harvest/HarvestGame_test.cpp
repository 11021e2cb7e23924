/*
 * Plays the harvest game with taps and stepped frames and follows each vegetable by the label its
 * clip shows: "stand", "jump", "talk", then "left" while it walks off. Before it comes up, a
 * vegetable waits on its last frame. The current frame of `games` selects the crop, which comes
 * from the front of the list in "harvest_data". The delays before coming up differ, so tests wait
 * for a label or for the longest delay before they tap.
 */
#include "abc_food/subgames/harvest/HarvestGame.h"

#include <gtest/gtest.h>

#include "subgames/FirstClip.h"
#include "tests/src/subgames/GameFixture.h"

namespace {

class Harvest : public GameFixture<HarvestGame> {
 protected:
  // Every vegetable has come up after its delay (at most 1 s) and its rise.
  static constexpr double kUpMs = 1800;
  // A tapped vegetable has jumped and talked and walked off the screen.
  static constexpr double kGoneMs = 5000;

  Harvest() : GameFixture("swfs/harvest") {}

  std::shared_ptr<rt::MovieClip> games() const { return clip->getChild<rt::MovieClip>("games"); }
  // A child that is not a MovieClip comes back as null.
  std::shared_ptr<rt::MovieClip> veg(int n) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(games()->getChildByName("v" + std::to_string(n)));
  }
  void tapVeg(int n) {
    rt::Point p = stageOf(*veg(n));
    h.tap(p.x, p.y - 40);
  }
  // Runs frames until the vegetable shows the label (at most `ms`).
  bool waitFor(int n, const std::string& label, double ms = 3000) {
    // The label is tested before a frame is run, so a state already reached costs no time. The
    // test after the loop catches a label that appeared on the very last frame.
    for (double t = 0; t < ms; t += 1000.0 / 60) {
      if (veg(n)->currentLabel() == label) return true;
      h.frames(1);
    }
    return veg(n)->currentLabel() == label;
  }
  // The record must be written before build(), which takes the first entry. The second one differs
  // from it: crop 3 gives {3, 4} and crop 4 wraps to {4, 1}.
  void playCrop(int crop) {
    game->destroy();
    rt::Store::open("harvest_data")->data() = {{"version", "1"}, {"list", {crop, crop % 4 + 1}}};
    build();
  }
};

TEST_F(Harvest, BuiltGameShowsTheCropOfTheBagWithEveryVegetableWaiting) {
  for (int crop : {3, 1}) {
    playCrop(crop);
    EXPECT_EQ(game->crop(), crop);
    EXPECT_EQ(games()->currentFrame(), crop);
    for (int n = 1; n <= HarvestGame::kVegetables; ++n) EXPECT_EQ(veg(n)->currentFrame(), veg(n)->totalFrames());
  }
}

TEST_F(Harvest, VegetablesComeUpWithinASecondAndOnlyAStandingOneAnswersATap) {
  game->onStart();
  size_t mark = sound->mark();
  // These taps come while the vegetables still wait below, so they must be ignored and not
  // remembered for later.
  for (int n = 1; n <= HarvestGame::kVegetables; ++n) tapVeg(n);
  EXPECT_EQ(timesPlayed(mark, HarvestGame::FX_TAN_TIAO), 0) << "none stands yet";
  h.wait(1000);
  for (int n = 1; n <= HarvestGame::kVegetables; ++n) EXPECT_NE(veg(n)->currentFrame(), veg(n)->totalFrames());
  ASSERT_TRUE(waitFor(1, "stand"));
  mark = sound->mark();
  tapVeg(1);
  EXPECT_EQ(veg(1)->currentLabel(), "jump");
  EXPECT_TRUE(playedSince(mark, HarvestGame::FX_TAN_TIAO));
  tapVeg(1);
  EXPECT_EQ(timesPlayed(mark, HarvestGame::FX_TAN_TIAO), 1) << "a jumping vegetable hears no second tap";
  ASSERT_TRUE(waitFor(1, "talk"));
  EXPECT_TRUE(playedSince(mark, HarvestGame::lineId(game->crop(), 1)));
  ASSERT_TRUE(waitFor(1, "left", 4000));
}

// Right of the centre of `games` a vegetable walks off to the right, else to the left.
TEST_F(Harvest, EachVegetableWalksOffOnItsOwnSide) {
  game->onStart();
  h.wait(kUpMs);
  for (int n = 1; n <= HarvestGame::kVegetables; ++n) {
    double start = veg(n)->x();
    tapVeg(n);
    // The label "left" marks the walk in both directions, so the side has to be read from x. Ten
    // frames are enough to see which way it changes.
    ASSERT_TRUE(waitFor(n, "left", 4000)) << n;
    h.frames(10);
    EXPECT_EQ(veg(n)->x() > start, start > 0) << n;
  }
}

// The number in `task` picks the expectation: 1009 for the carrot task, 1001 for the potato task,
// 0 for neither of the two.
struct CropCase {
  int crop;
  int task;
};
class HarvestCrop : public Harvest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(HarvestCrop, TheLastVegetableOffTheScreenWinsOnceWithTheCropsDailyTask) {
  todaysTasks({1, 9, 3});
  playCrop(GetParam().crop);
  game->onStart();
  h.wait(kUpMs);
  for (int n = 1; n <= HarvestGame::kVegetables; ++n) tapVeg(n);
  EXPECT_EQ(events.completes, 0) << "not at the taps";
  // All were tapped at the same moment, so once the first one walks the others are at about the
  // same stage and the later waits are short.
  for (int n = 1; n <= HarvestGame::kVegetables; ++n) ASSERT_TRUE(waitFor(n, "left", 4000));
  EXPECT_EQ(events.completes, 0) << "not while they walk";
  h.wait(kGoneMs);
  EXPECT_EQ(game->gone(), 4);
  EXPECT_EQ(events.completes, 1);
  EXPECT_EQ(taskDone(DailyTaskController::TASK_GET_ALL_CARROTS), GetParam().task == 1009);
  EXPECT_EQ(taskDone(DailyTaskController::TASK_GET_ALL_POTATOS), GetParam().task == 1001);
  // Another second shows that the win is not reported again.
  h.wait(1000);
  EXPECT_EQ(events.completes, 1);
}
INSTANTIATE_TEST_SUITE_P(Crops, HarvestCrop,
                         ::testing::Values(CropCase{1, 1009}, CropCase{2, 1001}, CropCase{3, 0}, CropCase{4, 0}),
                         [](const auto& info) { return HarvestGame::words[info.param.crop - 1]; });

TEST_F(Harvest, ClosedWhileVegetablesJumpTalkAndWalkNothingFollows) {
  game->onStart();
  h.wait(kUpMs);
  // The taps are spaced so that the close meets three stages at once: vegetable 1 walks, 2 talks
  // and 3 has just begun its jump.
  tapVeg(1);
  ASSERT_TRUE(waitFor(1, "left", 4000));
  tapVeg(2);
  ASSERT_TRUE(waitFor(2, "talk"));
  tapVeg(3);
  double walkerX = veg(1)->x();
  size_t mark = sound->mark();
  game->destroy();
  for (int line = 1; line <= 4; ++line) {
    // A null here means that a line under way at the close was stopped, not merely that no new one
    // began.
    EXPECT_EQ(SoundCtrller::getInstance().liveFx(HarvestGame::lineId(game->crop(), line)), nullptr);
  }
  h.wait(kGoneMs);
  EXPECT_DOUBLE_EQ(veg(1)->x(), walkerX);
  EXPECT_EQ(veg(3)->currentLabel(), "jump");
  // Searching backwards from position 0 can match just at the start, so this is a prefix test.
  // Sounds whose ids begin otherwise may still play.
  for (const auto& id : played(mark)) EXPECT_EQ(id.rfind("FX_", 0), std::string::npos) << id << " after the close";
  EXPECT_EQ(events.completes, 0);
  game.reset();
}

}  // namespace
