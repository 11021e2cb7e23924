/*
 * Takes the letter view from loading through tracing to the finished word and its reward, and
 * checks sounds, visibility and stroke state on the way. The tests share the fixture's letter():
 * openLetter() leaves it in its demo, waitForArrow() brings it to the point where a finger can
 * start, and trace() and traceAll() draw the strokes. The closing test is run at several of these
 * stages, to show that clearLetter() leaves nothing behind.
 */
#include "abc_letters/Letter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/src/abc_letters/LettersFixture.h"

namespace {

using LetterView = LettersFixture;

bool has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(LetterView, TheDemoWaitsForThePackageAndTheCurtainWhicheverComesSecond) {
  screen->addChild(letter());
  size_t mark = sound->mark();
  letter()->load(1);
  // The curtain first: its completion is sent at once, before any frame could deliver the package.
  curtain->dispatchEvent(rt::Event(rt::Event::COMPLETE));
  // The curtain alone must not start the demo, as there is no letter to show yet.
  EXPECT_FALSE(has(played(mark), Letter::FX_HINT_TRACE_LETTER));
  ASSERT_TRUE(loaded());
  h.frames(1);
  EXPECT_TRUE(has(played(mark), Letter::FX_HINT_TRACE_LETTER)) << "the package arrived second";
  EXPECT_TRUE(stroke(1)->visible());

  // Closing takes the letter off the screen, so it is added again for the opposite order. The new
  // mark below keeps the first half's hint out of the second check.
  letter()->clearLetter();
  screen->addChild(letter());
  mark = sound->mark();
  letter()->load(2);
  ASSERT_TRUE(loaded());  // now the package first
  h.frames(1);
  EXPECT_FALSE(has(played(mark), Letter::FX_HINT_TRACE_LETTER));
  finishCurtain();
  EXPECT_TRUE(has(played(mark), Letter::FX_HINT_TRACE_LETTER)) << "the curtain finished second";
}

TEST_F(LetterView, ClosingWhileItLoadsDropsBothWaits) {
  screen->addChild(letter());
  size_t mark = sound->mark();
  letter()->load(3);
  letter()->clearLetter();
  // The package still arrives and the curtain still finishes after the close; neither may build a
  // view or start a sound.
  ASSERT_TRUE(loaded());
  finishCurtain();
  h.frames(60);
  EXPECT_EQ(letter()->getView(), nullptr);
  EXPECT_EQ(letter()->parent(), nullptr);
  EXPECT_TRUE(played(mark).empty());
}

TEST_F(LetterView, OneStrokeIsClippedByTheWholeMaskViewSeveralByTheirOwnMasks) {
  openLetter(3);  // C: one stroke
  auto maskView = write()->getChildByName("maskView");
  ASSERT_EQ(letter()->layers().size(), 1u);
  EXPECT_EQ(letter()->layers()[0]->mask(), maskView);
  letter()->clearLetter();
  openLetter(1);  // A: three strokes
  auto masks = write()->getChild<rt::DisplayContainer>("maskView");
  // Traced to the end because layers are added as the strokes come up, and all three are needed
  // for the comparison.
  traceAll();
  ASSERT_EQ(letter()->layers().size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(letter()->layers()[size_t(k - 1)]->mask(), masks->getChildByName("mask" + std::to_string(k)));
    // With n children the arrow is at n - 1 and layers 1, 2 and 3 are at n - 4, n - 3 and n - 2,
    // so a later stroke lies above an earlier one.
    EXPECT_EQ(write()->getChildIndex(letter()->layers()[size_t(k - 1)].get()), write()->numChildren() - 5 + k)
        << "each layer just below the arrow when it was made";
  }
}

TEST_F(LetterView, AfterAStrokeEndsThePressedFingerPaintsNothingUntilItPressesTheArrowAgain) {
  openLetter(1);
  waitForArrow();
  auto first = dots(1);
  h.press(first.front().x, first.front().y);
  h.frames(1);
  // One frame per dot lets the tracer see each point of the path, not just the last one.
  for (auto& p : first) h.move(p.x, p.y), h.frames(1);
  h.frames(5);
  // The index counts finished strokes, so 1 also selects the layer of stroke 2 in layers().
  ASSERT_EQ(letter()->strokeIndex(), 1) << "stroke 1 is done while the finger is down";
  auto second = dots(2);
  // The finger is not lifted in between: it runs along the whole of stroke 2 and must still leave
  // its layer empty.
  for (auto& p : second) h.move(p.x, p.y), h.frames(1);
  h.frames(5);
  EXPECT_EQ(letter()->strokeIndex(), 1);
  EXPECT_EQ(letter()->layers()[1]->graphics().commands().size(), 0u) << "stroke 2 is untouched";
  h.release(second.back().x, second.back().y);
  h.frames(1);
  trace(2);
  EXPECT_EQ(letter()->strokeIndex(), 2);
}

TEST_F(LetterView, TheFinishedLetterEndsAtTheSizeOfCompleteAndOffersItsNeighbours) {
  openLetter(26);  // Z: its next letter is A
  // Set before tracing, because the letter's name plays as soon as the last stroke is done.
  size_t mark = sound->mark();
  traceAll();
  EXPECT_TRUE(has(played(mark), "FX_Z"));
  h.wait(3000);
  auto complete = part("complete");
  EXPECT_TRUE(complete->visible());
  EXPECT_FALSE(write()->visible());
  // The letter's own drawing ends at the size of complete's (the painted layers reach past it, unmasked).
  double traced = write()->getChildByName("track")->getBounds(nullptr).width;
  double small = complete->getChildAt(0)->getBounds(nullptr).width;
  // The drawing's width includes the scale that write was given on its way to `complete`; 5
  // percent of the smaller width is allowed as difference.
  EXPECT_NEAR(traced, small, small * 0.05) << "write's own scale counts";
  EXPECT_TRUE(has(played(mark), "FX_Z_WORD"));
  EXPECT_EQ(requests.count, 1);
  auto next = letter()->getView()->getChild<rt::MovieClip>("nextLetter");
  ASSERT_NE(next, nullptr);
  // The neighbour clips show a letter by its number: after 26 the next wraps round to frame 1,
  // while the previous one is 25.
  EXPECT_EQ(next->currentFrame(), 1);
  EXPECT_EQ(letter()->getView()->getChild<rt::MovieClip>("prevLetter")->currentFrame(), 25);
}

TEST_F(LetterView, ReplayDuringTheMoveAsideStartsAgainWithoutLoadHintOrTheOldCompletion) {
  openLetter(12);  // L
  traceAll();
  // The start of the tween on write marks the move aside. Five more frames place the replay in the
  // middle of it.
  for (int i = 0; i < 300 && !rt::Tween::isTweening(write()); ++i) h.frames(1);
  ASSERT_TRUE(rt::Tween::isTweening(write())) << "the name has played; the letter is on its way to `complete`";
  h.frames(5);
  size_t mark = sound->mark();
  letter()->replay();
  // Gives the interrupted move's completion time to turn up, had the replay left it alive.
  h.wait(1500);
  EXPECT_TRUE(write()->visible()) << "the old move aside never shows the word";
  EXPECT_FALSE(part("word")->visible());
  EXPECT_FALSE(part("animal")->visible());
  EXPECT_EQ(letter()->strokeIndex(), 0);
  EXPECT_TRUE(stroke(1)->visible());
  EXPECT_FALSE(has(played(mark), Letter::FX_HINT_TRACE_LETTER));
  // The replay works on the view that is already built, so nothing may be loading.
  EXPECT_FALSE(ResManager::getInstance().loading());
  trace(1);
  EXPECT_EQ(letter()->strokeIndex(), 1) << "the replayed letter traces again";
}

// Closing the letter at any moment: nothing it registered runs afterwards.
struct Moment {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  std::string name;
  // Called on a freshly opened letter and takes it to the moment at which it is to be closed.
  std::function<void(LettersFixture&)> reach;
};

class LetterClose : public LettersFixture, public ::testing::WithParamInterface<Moment> {};

TEST_P(LetterClose, NothingRunsAfterClearLetter) {
  openLetter(1);
  GetParam().reach(*this);
  letter()->clearLetter();
  // Taken after the close, so sounds and requests from before it do not count.
  size_t mark = sound->mark();
  int requestsBefore = requests.count;
  h.wait(6000);
  auto ids = played(mark);
  EXPECT_TRUE(ids.empty()) << "first sound after the close: " << (ids.empty() ? "" : ids.front());
  EXPECT_EQ(requests.count, requestsBefore);
  EXPECT_EQ(letter()->parent(), nullptr);
  EXPECT_EQ(letter()->numChildren(), 0);
  // Matters most for the case that closes with the finger still down, where no release ever ends
  // the trace.
  EXPECT_FALSE(letter()->tracer().tracing());
}

INSTANTIATE_TEST_SUITE_P(
    Letter, LetterClose,
    ::testing::Values(
        Moment{"DuringTheDemo", [](LettersFixture&) {}},
        Moment{"WithTheFingerDown",
               [](LettersFixture& f) {
                 f.waitForArrow();
                 auto d = f.dots(1);
                 // Needs at least four dots in the first stroke of A. The finger is never
                 // released, so the letter closes in the middle of a trace.
                 f.harness().press(d[0].x, d[0].y);
                 f.harness().move(d[3].x, d[3].y);
                 f.harness().frames(2);
               }},
        Moment{"WhileTheNamePlays", [](LettersFixture& f) { f.traceAll(); }},
        Moment{"DuringTheReward",
               [](LettersFixture& f) {
                 f.traceAll();
                 f.harness().wait(1200);
               }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
