// The cartoon card's preview on the scripted video backend: resting frees its stream and keeps what the
// card shows; waking, or playing a rested paused preview, goes on from the kept position, attached only
// once the new stream stands there.
#include <gtest/gtest.h>

#include "abc_food/ui/MovieCard.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/testing/Harness.h"
#include "runtime/video/ScriptedVideoBackend.h"

namespace {

// Play time before each test, long enough that a restart from 0 cannot pass for going on at the
// kept position.
constexpr double kPlayedMs = 3000;

class MovieCardTest : public testing::Test {
 protected:
  void SetUp() override {
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    // The backend has to be in place before the card joins the stage, since the preview opens its
    // stream there.
    rt::Videos::setBackend(videos);
    h.stage().addChild(card);
    h.frames(2);  // connected, playing
    ASSERT_EQ(videos->streams().size(), 1u);
    h.advance(kPlayedMs);
  }
  void TearDown() override {
    // The card leaves while the scripted backend is still set. Backend and package root are global
    // and would otherwise carry over into later tests.
    h.stage().removeChild(card);
    rt::Videos::setBackend(nullptr);
    rt::PackageLoader::setRoot("build/assets");
  }
  // Child 0 is the video and child 1 its mask; the cast gives null if the first child is something
  // else.
  std::shared_ptr<rt::Video> video() const { return std::dynamic_pointer_cast<rt::Video>(card->getChildAt(0)); }
  // The centre pixel stands for the frame on show.
  uint32_t pixel() const {
    auto data = video()->bitmapData();
    return data->getPixel32(data->width() / 2, data->height() / 2);
  }

  rt::Harness h;
  std::shared_ptr<rt::ScriptedVideoBackend> videos = std::make_shared<rt::ScriptedVideoBackend>();
  std::shared_ptr<MovieCard> card = std::make_shared<MovieCard>();
};

struct WakeCase {
  const char* name;
  bool paused;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class MovieCardWakes : public MovieCardTest, public testing::WithParamInterface<WakeCase> {};

TEST_P(MovieCardWakes, RestingFreesTheStreamAndWakingGoesOnWhereItWas) {
  if (GetParam().paused) card->pauseMovie();
  // Kept as a value, because stream() is null once the card rests.
  const double at = card->stream()->time();
  ASSERT_GT(at, 2.5);
  const uint32_t shown = pixel();

  card->rest();
  EXPECT_TRUE(card->resting());
  EXPECT_EQ(card->stream(), nullptr);
  EXPECT_TRUE(videos->streams().empty()) << "the player is freed";
  h.frames(30);
  EXPECT_EQ(pixel(), shown) << "the card keeps its last frame";
  EXPECT_EQ(card->numChildren(), 2) << "video and mask stay";

  card->wake();
  if (GetParam().paused) {
    EXPECT_TRUE(card->resting()) << "a paused preview needs no player until it plays";
    EXPECT_TRUE(videos->streams().empty());
    card->playMovie();
  }
  ASSERT_NE(card->stream(), nullptr);
  EXPECT_FALSE(video()->attached()) << "not before the new stream stands where the old one was";
  h.frames(3);
  auto s = videos->streams().back();
  EXPECT_TRUE(video()->attached());
  EXPECT_FALSE(s->paused());
  EXPECT_NEAR(s->time(), at, 0.1);
  const auto& commands = s->commands();
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[1].rfind("play ", 0), 0u) << commands[1];
  // The kept position is about 3 s, so the seek command has to begin with 3; rfind with position 0
  // tests for a prefix.
  EXPECT_EQ(commands[2].rfind("seek 3.", 0), 0u) << commands[2];
  EXPECT_EQ(pixel(), shown);
}

INSTANTIATE_TEST_SUITE_P(MovieCard, MovieCardWakes,
                         testing::Values(WakeCase{"Playing", false}, WakeCase{"Paused", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovieCardTest, APauseWhileRestingIsKeptAndLeavingTheStageEndsTheRest) {
  card->rest();
  // There is no stream to pause at this moment, so the card itself has to remember the pause for
  // wake().
  card->pauseMovie();
  card->wake();
  EXPECT_TRUE(card->resting()) << "paused while it rested: still no player";
  EXPECT_TRUE(videos->streams().empty());

  h.stage().removeChild(card);
  EXPECT_FALSE(card->resting());
  EXPECT_EQ(card->numChildren(), 0);
  h.stage().addChild(card);
  h.frames(2);
  ASSERT_NE(card->stream(), nullptr);
  EXPECT_TRUE(video()->attached()) << "back on the stage it plays from the beginning";
  EXPECT_LT(card->stream()->time(), 0.1);
}

TEST_F(MovieCardTest, RestingAgainBeforeTheSeekLandsKeepsThePosition) {
  const double at = card->stream()->time();
  card->rest();
  card->wake();
  // The new stream has not reached the old position yet, so taking its time here would lose the
  // place; the earlier kept position has to survive.
  card->rest();  // before the new stream's seek was done
  card->wake();
  h.frames(3);
  ASSERT_FALSE(videos->streams().empty());
  EXPECT_NEAR(videos->streams().back()->time(), at, 0.1);
}

}  // namespace
