/*
 * Steps the opening clip frame by frame to check its skip, its jingle and the event that ends it.
 * A press up to frame 407 jumps to 407, the jinge starts at 408, and from then on presses do
 * nothing. The completion event is heard on the stage, so it has to bubble up from the clip
 * through its holder.
 */
#include "ui/clips/QuillmereLoading2_5.h"

#include <algorithm>

#include "tests/src/ui/StartArtFixture.h"
#include "ui/Loading.h"

namespace {

// The intro in its holder on the stage, as the shell adds it.
class BrandIntro : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    holder = make<Loading>("Loading");
    // Stops the setup here, as the next line would go through a null holder.
    ASSERT_TRUE(holder);
    intro = holder->child<QuillmereLoading2_5>("loading");
    ASSERT_TRUE(intro);
    h.stage().addChild(holder);
    completed.listen(h.stage(), QuillmereLoading2_5::LOAD_COMPLETED);
  }

  // Frames until the intro shows `frame` (it must get there within the clip's length).
  void runTo(int frame) {
    // Checks before it steps, so a clip already on the frame does not move. The bound ends the
    // loop if the frame never comes.
    for (int i = 0; i < QuillmereLoading2_5::kLastFrame + 2 && intro->currentFrame() != frame; ++i) h.frames(1);
    ASSERT_EQ(intro->currentFrame(), frame);
  }
  // No frame passes between press and release, so the frame read next is the result of the press
  // itself.
  void pressIntro() { h.press(960, 540), h.release(960, 540); }
  bool jinglePlayed(const std::string& id) const {
    auto ids = played();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  std::shared_ptr<Loading> holder;
  std::shared_ptr<QuillmereLoading2_5> intro;
  EventCount completed;
};

}  // namespace

TEST_F(BrandIntro, HasTheLengthAndSkipLabelOfItsArt) {
  EXPECT_EQ(intro->totalFrames(), QuillmereLoading2_5::kLastFrame);
  EXPECT_EQ(intro->frameOfLabel("skip"), QuillmereLoading2_5::kSkipFrame);
}

TEST_F(BrandIntro, PressOnTheFirstFrameDoesNothing) {
  // The clip starts listening when it reaches frame 2, so this press is lost.
  pressIntro();
  h.frames(1);
  EXPECT_EQ(intro->currentFrame(), 1);
  EXPECT_FALSE(intro->listening());
  h.frames(1);
  EXPECT_EQ(intro->currentFrame(), 2);
  EXPECT_TRUE(intro->listening());
}

TEST_F(BrandIntro, PressSkipsToFrame407OnlyBeforeTheJingle) {
  struct Case {
    int pressedOn;
    int landsOn;
  };
  // 407 is the last frame that still obeys a press, landing on itself, and 408 is the first that
  // ignores one.
  for (Case c : {Case{2, 407}, Case{150, 407}, Case{406, 407}, Case{407, 407}, Case{408, 408}, Case{470, 470}}) {
    SCOPED_TRACE(c.pressedOn);
    intro->gotoAndPlay(1);
    runTo(c.pressedOn);
    pressIntro();
    EXPECT_EQ(intro->currentFrame(), c.landsOn);
    EXPECT_TRUE(intro->isPlaying());
  }
}

TEST_F(BrandIntro, EveryPressBeforeTheJingleJumpsBackAndLoadCompletedComesOnce) {
  runTo(60);
  pressIntro();
  EXPECT_EQ(intro->currentFrame(), 407);
  pressIntro();
  EXPECT_EQ(intro->currentFrame(), 407);
  // 72 steps from 407, ending one frame short of the event.
  runTo(479);
  EXPECT_EQ(completed.count, 0);
  h.frames(1);
  EXPECT_EQ(completed.count, 1);
  EXPECT_TRUE(completed.last->bubbles());
  EXPECT_FALSE(intro->isPlaying());
  // The clip rests on its last frame and must not send the event again.
  h.frames(120);
  EXPECT_EQ(intro->currentFrame(), 480);
  EXPECT_EQ(completed.count, 1);
}

TEST_F(BrandIntro, UnskippedIntroEndsAfterEightSeconds) {
  // 480 frames in eight seconds is 60 a second. The two waits end 50 ms before and 50 ms after
  // that.
  h.wait(7950);
  EXPECT_EQ(completed.count, 0);
  h.wait(100);
  EXPECT_EQ(completed.count, 1);
}

TEST_F(BrandIntro, JinglePlaysAtFrame408InTheDisplayLanguage) {
  struct Case {
    int lang;
    const char* jingle;
    const char* other;
  };
  // Only 1 selects the English jingle; 2 and 3 share the Chinese one.
  for (Case c : {Case{1, "SD_QUILLMERE_EN", "SD_QUILLMERE_CN"}, Case{2, "SD_QUILLMERE_CN", "SD_QUILLMERE_EN"},
                 Case{3, "SD_QUILLMERE_CN", "SD_QUILLMERE_EN"}}) {
    SCOPED_TRACE(c.lang);
    GameData::lang = c.lang;
    size_t mark = sound->mark();
    intro->gotoAndPlay(1);
    runTo(2);
    pressIntro();
    runTo(407);
    EXPECT_TRUE(played(mark).empty());
    h.frames(1);
    EXPECT_EQ(played(mark), std::vector<std::string>{c.jingle});
    EXPECT_FALSE(intro->listening());
    // A jingle still playing could hold back the one of the next case.
    SoundCtrller::getInstance().stopAllFxs();
  }
}
