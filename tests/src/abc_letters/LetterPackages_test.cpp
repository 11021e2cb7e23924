// A lint of the 26 built letter packages, through the engine that shows them: every letter has at least one
// stroke, every stroke at least two guide dots, no two consecutive dots at the same place (a segment of
// length 0 can never be passed), every dot inside its stroke's mask (by the mask's exact hit test), and the
// parts the tracing view and the reward cycle read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "abc_letters/lettersConfig/LetterSettings.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"

namespace {

// The parameter is the letter number, 1 to 26.
class LetterPackage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    auto result = rt::PackageLoader::loadSync(std::string("swfs/") + char('a' + GetParam() - 1));
    ASSERT_TRUE(result.ok()) << result.error;
    root = std::dynamic_pointer_cast<rt::MovieClip>(result.package->root());
    ASSERT_NE(root, nullptr);
    write = root->getChild<rt::MovieClip>("write");
    ASSERT_NE(write, nullptr);
  }
  std::shared_ptr<rt::MovieClip> root, write;
};

TEST_P(LetterPackage, StrokesHaveDotsInsideTheirMaskAndNoEmptySegment) {
  auto maskView = write->getChild<rt::DisplayContainer>("maskView");
  ASSERT_NE(maskView, nullptr);
  int strokes = 0;
  for (int k = 1; auto stroke = write->getChild<rt::DisplayContainer>("line" + std::to_string(k)); ++k) {
    strokes = k;
    auto mask = maskView->getChildByName("mask" + std::to_string(k));
    ASSERT_NE(mask, nullptr) << "stroke " << k << " has a mask";
    int dots = 0;
    rt::Point previous;
    for (int j = 1; auto dot = stroke->getChildByName("d" + std::to_string(j)); ++j) {
      dots = j;
      rt::Point at{dot->x() + stroke->x(), dot->y() + stroke->y()};
      if (j > 1) EXPECT_GT(std::hypot(at.x - previous.x, at.y - previous.y), 1) << "stroke " << k << " dot " << j;
      previous = at;
      rt::Point global = write->localToGlobal(at);
      EXPECT_TRUE(mask->hitTestPoint(global.x, global.y, true)) << "stroke " << k << " dot " << j << " in its mask";
    }
    EXPECT_GE(dots, 2) << "stroke " << k;
  }
  EXPECT_GE(strokes, 1);
  EXPECT_NE(write->getChild<rt::MovieClip>("arrow"), nullptr);
  EXPECT_NE(write->getChild<rt::MovieClip>("arrow")->getChildByName("outline"), nullptr);
  EXPECT_EQ(write->getChildAt(write->numChildren() - 1)->name(), "arrow") << "the arrow is write's topmost child";
}

TEST_P(LetterPackage, CompleteWordAndRewardHaveWhatTheViewAndTheCycleRead) {
  const LetterSettings& settings = LetterSettings::of(GetParam());
  auto complete = root->getChild<rt::MovieClip>("complete");
  ASSERT_NE(complete, nullptr);
  // The finished letter shows the tracing colour of the letter's settings.
  bool colourFound = false;
  auto glyph = std::dynamic_pointer_cast<rt::Shape>(complete->getChildAt(0));
  ASSERT_NE(glyph, nullptr);
  for (auto& command : glyph->graphics().commands()) {
    if (auto style = std::get_if<rt::Graphics::LineStyle>(&command)) colourFound |= style->color == settings.color;
  }
  EXPECT_TRUE(colourFound) << "complete is drawn in the tracing colour";
  auto word = root->getChild<rt::MovieClip>("word");
  ASSERT_NE(word, nullptr);
  EXPECT_NE(word->getChildByName("z2"), nullptr);
  auto animal = root->getChild<rt::MovieClip>("animal");
  ASSERT_NE(animal, nullptr);
  EXPECT_GE(animal->totalFrames(), 2 + settings.clickEffects);
  for (int f = 1; f <= animal->totalFrames(); ++f) {
    animal->gotoAndStop(f);
    ASSERT_GE(animal->numChildren(), 1) << "frame " << f;
    EXPECT_NE(std::dynamic_pointer_cast<rt::MovieClip>(animal->getChildAt(0)), nullptr) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterPackage, ::testing::Range(1, 27), [](const auto& info) {
  return std::string(1, char('A' + info.param - 1));
});

}  // namespace
