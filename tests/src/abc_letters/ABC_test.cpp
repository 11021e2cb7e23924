/*
 * Drives the strip of letter cards with simulated touches and checks where it scrolls, which card
 * opens and when taps are blocked. The setup shows an ABC on the stage, waits for loading and
 * finishes the curtain; from then on `cards` is the clip whose x is moved by drags, glides and
 * jumps. A tapped card opens the fixture's letter() as a child of the ABC, so the tests read the
 * letter's parent to see whether it is open.
 */
#include "abc_letters/ABC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "events/ExEvent.h"
#include "tests/src/abc_letters/LettersFixture.h"

namespace {

// A fresh strip screen, shown on the stage and laid out, with the curtain finished.
class Strip : public LettersFixture {
 protected:
  void SetUp() override {
    LettersFixture::SetUp();
    abc = std::make_shared<ABC>();
    screen->addChild(abc);
    curtain->show();  // as the shell does before it shows the strip
    abc->show();
    ASSERT_TRUE(loaded());
    h.frames(1);
    finishCurtain();
    cards = abc->strip();
    // A fatal failure in SetUp skips the test body, so the tests use `cards` without a null check.
    ASSERT_NE(cards, nullptr);
  }
  void TearDown() override {
    // The strip leaves the fixture's screen while that screen is still in place.
    screen->removeChild(abc);
    LettersFixture::TearDown();
  }
  // A stage point on the strip, `dx` right of card K's centre and `dy` below it.
  rt::Point onCard(int k, double dx = 0, double dy = 0) const {
    auto card = cards->getChildByName("c" + std::to_string(k));
    // The offsets are added in the strip's own coordinates and then converted. The result holds
    // only for the strip's position at the time of the call.
    return cards->localToGlobal({card->x() + dx, card->y() + dy});
  }
  std::shared_ptr<ABC> abc;
  std::shared_ptr<rt::MovieClip> cards;
};

TEST_F(Strip, BoundsLeaveTheEndsOneHundredFiftyInsideTheVisibleSides) {
  rt::Rect v = ScreenSolution::getInstance().getViewport(*cards->parent());
  // maxX puts the strip's left end 150 inside the visible left side, and minX its right end 150
  // inside the right one. With a visible range of 0 to 1920, maxX is 150 and minX is 1770 -
  // kStripLength.
  EXPECT_NEAR(abc->maxX(), v.x + 150, 1e-9);
  EXPECT_NEAR(abc->minX() + ABC::kStripLength, v.right() - 150, 1e-9);
  EXPECT_NEAR(cards->x(), abc->maxX(), 1e-9);
  for (int k = 1; k <= ABC::kCards; ++k) {
    EXPECT_EQ(cards->getChild<rt::MovieClip>("c" + std::to_string(k))->currentFrame(), k);
  }
}

TEST_F(Strip, AFlickInsideTheBoundsGlidesWithFrictionAndStops) {
  rt::Point from = onCard(8);
  h.drag(from.x, from.y, from.x - 300, from.y, 100);
  double released = cards->x();
  ASSERT_TRUE(abc->gliding());
  double before = abc->stripSpeed();
  h.frames(1);
  EXPECT_NEAR(abc->stripSpeed(), before * ABC::kFriction, 1e-9);
  EXPECT_LT(cards->x(), released) << "it glides on in the flick's direction";
  // The limit of 600 frames turns a glide that never stops into a failed check instead of a hang.
  for (int i = 0; i < 600 && abc->gliding(); ++i) h.frames(1);
  EXPECT_FALSE(abc->gliding());
  EXPECT_GE(cards->x(), abc->minX());
  // The factor 1000 brings stripSpeed() to the scale of kStopSpeed: -0.02 counts as 20. A glide to
  // the left has a negative speed, hence the absolute value.
  EXPECT_LT(std::abs(abc->stripSpeed()) * 1000, ABC::kStopSpeed + 1e-9);
}

TEST_F(Strip, ADragBeyondABoundTweensBackWithoutAGlide) {
  rt::Point from = onCard(2);
  // The strip rests at maxX, so a drag to the right is beyond the bound from its first pixel.
  h.drag(from.x, from.y, from.x + 400, from.y, 200);
  EXPECT_GT(cards->x(), abc->maxX());
  EXPECT_FALSE(abc->gliding());
  h.wait(ABC::kBounceMs + 50);
  EXPECT_NEAR(cards->x(), abc->maxX(), 1e-6);
}

TEST_F(Strip, APressAndLiftCloserThanThirtyPixelsOpensTheLowestCardWithinReach) {
  struct Case {
    const char* name;
    double moved;   // px between press and lift
    double below;   // lift this far below the card's centre
    bool opens;
  };
  for (const Case& c : {Case{"still", 0, 0, true}, Case{"moved 29 px", 29, 0, true},
                        Case{"moved 31 px", 31, 0, false}, Case{"below every card", 0, 200, false}}) {
    SCOPED_TRACE(c.name);
    rt::Point p = onCard(3, 0, c.below);
    h.press(p.x, p.y);
    h.frames(1);
    h.move(p.x + c.moved, p.y);
    h.frames(1);
    h.release(p.x + c.moved, p.y);
    h.frames(1);
    // The number alone does not show that the letter is open; a closed letter has no parent.
    EXPECT_EQ(letter()->letterNumber() == 3 && letter()->parent() == abc.get(), c.opens);
    letter()->clearLetter();
    // The 31 px case slides the strip, and its offset must not carry over into the next case.
    cards->setX(abc->maxX());
    h.wait(1100);
  }
  // Between cards 3 and 4 both are within reach: the lower number opens.
  rt::Point between = onCard(3, 243 / 2.0 - 1);
  h.tap(between.x, between.y);
  EXPECT_EQ(letter()->letterNumber(), 3);
}

TEST_F(Strip, ASecondFingersLiftDoesNotEndTheSlide) {
  rt::Point p = onCard(5);
  h.press(p.x, p.y, 1);
  h.move(p.x - 100, p.y, 1);
  h.frames(1);
  h.release(200, 900, 2);  // a lift of another finger
  h.frames(1);
  // The first finger is now 200 left of its press. Had the other finger's lift ended the slide,
  // the strip would have stayed at maxX - 100.
  h.move(p.x - 200, p.y, 1);
  h.frames(1);
  EXPECT_NEAR(cards->x(), abc->maxX() - 200, 1e-6) << "the first finger still holds the strip";
  h.release(p.x - 200, p.y, 1);
  h.frames(1);
}

TEST_F(Strip, AJumpCentresTheCardWithinTheBounds) {
  // The end cards cannot be centred without passing a bound, so 1 stops at maxX and 26 at minX.
  // Card 13 is centred when the strip's x plus the card's x equals kCanvasCentreX.
  for (auto [target, expected] : {std::pair{1, abc->maxX()}, std::pair{26, abc->minX()},
                                  std::pair{13, ABC::kCanvasCentreX - cards->getChildByName("c13")->x()}}) {
    SCOPED_TRACE(target);
    rt::Point p = onCard(1);
    cards->setX(abc->maxX());
    h.tap(p.x, p.y);
    ExEvent jump(Letter::JUMP_LETTER, true);
    jump._data = {{"id", target}};
    letter()->dispatchEvent(jump);
    EXPECT_NEAR(cards->x(), std::clamp(expected, abc->minX(), abc->maxX()), 1e-6);
    EXPECT_EQ(letter()->letterNumber(), target);
    letter()->clearLetter();
    h.wait(100);
  }
}

TEST_F(Strip, ButtonsBlockEveryTapForASecondAndBackReturnsToTheStrip) {
  rt::Point card = onCard(2);
  h.tap(card.x, card.y);
  ASSERT_EQ(letter()->parent(), abc.get());
  auto back = abc->getChildByName("btnBack");
  auto home = abc->getChildByName("btnHome");
  EXPECT_TRUE(back->visible());
  EXPECT_FALSE(home->visible());
  rt::Point b = rt::Harness::centreOf(*back);
  h.tap(b.x, b.y);
  // Long enough for the button's pulse, yet short of the one-second block, so the next card tap is
  // still ignored. The 400 ms after that bring the total to about 1100 ms, and the same tap opens
  // the letter.
  h.wait(700);
  EXPECT_EQ(letter()->parent(), nullptr) << "the letter closes after the button's pulse";
  EXPECT_TRUE(home->visible());
  h.tap(card.x, card.y);
  EXPECT_EQ(letter()->parent(), nullptr) << "within 1 s of the tap nothing opens";
  h.wait(400);
  h.tap(card.x, card.y);
  EXPECT_EQ(letter()->parent(), abc.get());
}

TEST_F(Strip, ASecondShowKeepsTheStripWhereItWasAndSaysNothing) {
  cards->setX(abc->maxX() - 500);
  // Set before the second show, so a sound started by the show or by the curtain's end would be
  // counted.
  size_t mark = sound->mark();
  curtain->show();
  abc->show();
  finishCurtain();
  EXPECT_NEAR(cards->x(), abc->maxX() - 500, 1e-9);
  EXPECT_TRUE(played(mark).empty());
}

}  // namespace
