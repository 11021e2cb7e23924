// BitmapData pixel operations, drawing a subtree into it, and the Bitmap that shows it.
#include "runtime/display/BitmapData.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

// Packed as 0xAARRGGBB, so kRed is full alpha and full red. The rectShape helper below takes its
// colours without the alpha byte: 0xff0000 there shows up as kRed.
constexpr uint32_t kClear = 0x00000000, kRed = 0xffff0000, kBlue = 0xff0000ff, kGreen = 0xff00ff00;

// One operation on a fresh 10 by 10 buffer and the pixels to read afterwards. Coordinates outside
// the buffer are allowed in expect and read as 0.
struct PixelCase {
  const char* name;
  bool transparent;
  std::function<void(BitmapData&)> act;
  std::vector<std::tuple<int, int, uint32_t>> expect;  // x, y, unpremultiplied ARGB
};

// The half-transparent case depends on rounding. With alpha 0x80 = 128, a green of 128 is held
// premultiplied as 128 * 128 / 255, about 64, and 64 * 255 / 128 = 127.5 must round up to give
// 0x80 back. In the clipping case the rectangle would reach 17 but stops at the buffer's last
// pixel, 9.
const std::vector<PixelCase> kPixelCases = {
    {"SetThenGetGivesTheColourBack", true, [](BitmapData& b) { b.setPixel32(2, 3, 0xff123456); },
     {{2, 3, 0xff123456}, {3, 2, kClear}}},
    {"HalfTransparentColourSurvivesPremultiplying", true, [](BitmapData& b) { b.setPixel32(0, 0, 0x80ff8000); },
     {{0, 0, 0x80ff8000}}},
    {"OutsideCoordinatesAreIgnoredAndReadZero", true,
     [](BitmapData& b) { b.setPixel32(-1, 0, kRed), b.setPixel32(10, 0, kRed); },
     {{-1, 0, 0}, {10, 0, 0}, {9, 0, kClear}}},
    {"OpaqueBufferKeepsAlphaFull", false, [](BitmapData& b) { b.setPixel32(1, 1, 0x00ff0000); },
     {{1, 1, kRed}, {0, 0, 0xff000000}}},
    {"FillRectIsClippedToTheBuffer", true, [](BitmapData& b) { b.fillRect({7, 7, 10, 10}, kBlue); },
     {{6, 6, kClear}, {7, 7, kBlue}, {9, 9, kBlue}}},
    {"FillRectReplacesRatherThanBlends", true,
     [](BitmapData& b) { b.fillRect({0, 0, 10, 10}, kRed), b.fillRect({0, 0, 5, 5}, 0x4000ff00); },
     {{1, 1, 0x4000ff00}, {6, 6, kRed}}},
    {"CopyPixelsMovesARectangleToTheDestination", true,
     [](BitmapData& b) {
       // Copies source pixels 1 to 2 on both axes to 5 to 6, so the red one at (1, 1) must arrive
       // at (5, 5) with green around it.
       BitmapData src(4, 4, true, kGreen);
       src.setPixel32(1, 1, kRed);
       b.copyPixels(src, {1, 1, 2, 2}, {5, 5});
     },
     {{5, 5, kRed}, {6, 6, kGreen}, {7, 7, kClear}, {4, 4, kClear}}},
    {"CopyPixelsClipsASourceRectangleOffTheEdge", true,
     [](BitmapData& b) {
       // Cutting two pixels off the left and top of the source rectangle must move the destination
       // by the same two. The four remaining pixels therefore land at 2 to 3, not at 0 to 1.
       BitmapData src(4, 4, true, kGreen);
       b.copyPixels(src, {-2, -2, 4, 4}, {0, 0});
     },
     {{1, 1, kClear}, {2, 2, kGreen}, {3, 3, kGreen}, {4, 4, kClear}}},
    {"CopyPixelsWithinOneBufferReadsTheOldPixels", true,
     [](BitmapData& b) {
       // The row starts red, blue, and copying it one pixel to the right must give red, red, blue.
       // A plain left-to-right copy in place would overwrite the blue before reading it and end in
       // three reds.
       b.fillRect({0, 0, 2, 1}, kRed);
       b.setPixel32(1, 0, kBlue);
       b.copyPixels(b, {0, 0, 2, 1}, {1, 0});
     },
     {{0, 0, kRed}, {1, 0, kRed}, {2, 0, kBlue}}},
};

class BitmapPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(BitmapPixels, Apply) {
  // Starts from fill colour 0, which an opaque buffer reads back as 0xff000000.
  BitmapData b(10, 10, GetParam().transparent, 0);
  GetParam().act(b);
  for (auto [x, y, argb] : GetParam().expect)
    EXPECT_EQ(b.getPixel32(x, y), argb) << std::hex << "at " << std::dec << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(BitmapData, BitmapPixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The source sits at (50, 50), outside the 20 by 20 buffer, and is hidden and nearly transparent,
// so any of these being applied would spoil the red pixels. The child's own transform does count:
// 2 by 2 scaled by 2 at (4, 0) covers x 4 to 7 and y 0 to 3, and the matrix moves that to y 10 to
// 13.
TEST(BitmapData, DrawIgnoresTheSourcesOwnTransformAndVisibilityButNotItsChildren) {
  auto source = std::make_shared<DisplayContainer>();
  source->setPosition(50, 50);
  source->setVisible(false);
  source->setAlpha(0.1);
  auto child = testing::rectShape(0, 0, 2, 2, 0xff0000);
  child->setScale(2);
  child->setPosition(4, 0);
  source->addChild(child);
  auto hiddenChild = testing::rectShape(0, 0, 20, 20, 0x0000ff);
  hiddenChild->setVisible(false);
  source->addChild(hiddenChild);
  BitmapData b(20, 20);
  b.draw(*source, Matrix::translation(0, 10));
  EXPECT_EQ(b.getPixel32(5, 11), kRed);   // child at (4,0) scaled by 2, moved down by the matrix
  // The last covered pixel, at the bottom right corner of the scaled child.
  EXPECT_EQ(b.getPixel32(7, 13), kRed);
  EXPECT_EQ(b.getPixel32(9, 11), kClear);
  EXPECT_EQ(b.getPixel32(5, 1), kClear);
  EXPECT_EQ(b.getPixel32(15, 15), kClear);  // hidden child
}

TEST(BitmapData, EraseDrawClearsWhatTheSourceCoversAndKeepsTheRest) {
  auto source = std::make_shared<DisplayContainer>();
  source->addChild(testing::rectShape(2, 2, 4, 4, 0x00ff00));
  BitmapData b(10, 10, true, kRed);
  // The rectangle covers 2 to 5 on both axes, and the matrix moves it one to the right, so x 3 to
  // 6 is erased.
  b.draw(*source, Matrix::translation(1, 0), BlendMode::Erase);
  EXPECT_EQ(b.getPixel32(4, 4), kClear);  // covered: gone, whatever the source's colour
  EXPECT_EQ(b.getPixel32(6, 5), kClear);
  EXPECT_EQ(b.getPixel32(2, 4), kRed);    // left of the moved rectangle
  EXPECT_EQ(b.getPixel32(8, 8), kRed);
  BitmapData opaque(10, 10, false, kRed);
  opaque.draw(*source, {}, BlendMode::Erase);
  // The shift leaves only the alpha byte, since the colour left behind by erasing is not part of
  // the check.
  EXPECT_EQ(opaque.getPixel32(3, 3) >> 24, 0xffu) << "an opaque buffer stays opaque";
}

// threshold() sets the pixels under matching source pixels; the source rectangle is clipped on every side.
struct ThresholdCase {
  // The changed field is the pixel count that threshold() must return, and expect lists pixels of
  // the target buffer afterwards.
  const char* name;
  Rect srcRect;
  Point dest;
  int changed;
  std::vector<std::tuple<int, int, uint32_t>> expect;
};

// Only the stamp's columns 0 and 1 match, so the full stamp changes 2 * 4 = 8 pixels. At (-1, -1)
// column 0 and row 0 are cut, leaving 1 * 3 = 3. At (8, 8) two columns and two rows still fit,
// which gives 4. A source rectangle starting at -2 puts the stamp's own column 0 at x = 2, with
// all 8 pixels kept.
const std::vector<ThresholdCase> kThresholdCases = {
    // The stamp is a 4 x 4 buffer whose left half is opaque (alpha 0xff) and right half faint (alpha 1).
    {"OnlyPixelsAboveTheThresholdErase", {0, 0, 4, 4}, {2, 2}, 8, {{2, 2, kClear}, {3, 5, kClear}, {4, 2, kBlue}}},
    {"OverhangOnTheLeftAndTopIsCut", {0, 0, 4, 4}, {-1, -1}, 3, {{0, 0, kClear}, {0, 2, kClear}, {1, 0, kBlue}}},
    {"OverhangOnTheRightAndBottomIsCut", {0, 0, 4, 4}, {8, 8}, 4, {{8, 8, kClear}, {9, 9, kClear}, {7, 7, kBlue}}},
    {"SourceRectangleBeyondTheStampIsCut", {-2, 0, 8, 4}, {0, 0}, 8, {{2, 0, kClear}, {3, 3, kClear}, {1, 0, kBlue}}},
    {"WhollyOutsideChangesNothing", {0, 0, 4, 4}, {12, 0}, 0, {{9, 0, kBlue}}},
};

class BitmapThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(BitmapThreshold, Apply) {
  const ThresholdCase& c = GetParam();
  // The faint half has exactly the threshold's alpha, 1, so it also shows that Greater leaves
  // equal values out.
  BitmapData stamp(4, 4, true, 0x01000000);
  stamp.fillRect({0, 0, 2, 4}, 0xff000000);
  BitmapData b(10, 10, true, kBlue);
  // The last argument masks the comparison down to alpha. Matching pixels are set to 0x00ffffff,
  // which is expected to read back as 0 because a fully transparent pixel keeps no colour.
  EXPECT_EQ(b.threshold(stamp, c.srcRect, c.dest, BitmapData::Compare::Greater, 0x01000000, 0x00ffffff, 0xff000000),
            c.changed);
  for (auto [x, y, argb] : c.expect)
    EXPECT_EQ(b.getPixel32(x, y), argb) << std::hex << "at " << std::dec << x << "," << y;
  // Counts pixels whose alpha is above 0. With 8 changed, 92 must remain, so nothing outside the
  // listed pixels was cleared either.
  EXPECT_EQ(b.countPixels(BitmapData::Compare::Greater, 0, 0xff000000), 100 - c.changed);
}

INSTANTIATE_TEST_SUITE_P(BitmapData, BitmapThreshold, ::testing::ValuesIn(kThresholdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapData, ThresholdOfABufferWithItselfComparesTheOldPixels) {
  BitmapData b(4, 1, true, kRed);
  b.setPixel32(0, 0, kBlue);
  // Shifted by one: each pixel right of a blue one turns blue, judged on the pixels before the call.
  EXPECT_EQ(b.threshold(b, {0, 0, 3, 1}, {1, 0}, BitmapData::Compare::Equal, kBlue, kBlue), 1);
  EXPECT_EQ(b.getPixel32(1, 0), kBlue);
  // Going left to right over live pixels would pass the blue along the whole row and change three
  // pixels instead of one.
  EXPECT_EQ(b.getPixel32(2, 0), kRed);
}

// After dispose() the size is 0, writes and draws do nothing, and reads give 0. A clone is still a
// usable object, but disposed as well.
TEST(BitmapData, DisposedBufferIgnoresEverything) {
  BitmapData b(4, 4, true, kRed);
  b.dispose();
  b.setPixel32(0, 0, kBlue);
  b.fillRect({0, 0, 4, 4}, kBlue);
  b.draw(*testing::rectShape(0, 0, 4, 4, 0));
  EXPECT_EQ(b.getPixel32(0, 0), 0u);
  EXPECT_EQ(b.width(), 0);
  EXPECT_TRUE(b.clone()->disposed());
}

TEST(BitmapData, BadSizeGivesADisposedBufferAndAReport) {
  ::testing::internal::CaptureStderr();
  // The report is written during construction, so the capture has to start before this line. The
  // "0x5" looked for is the size, width 0 by height 5, not a hexadecimal number.
  BitmapData b(0, 5);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("0x5"), std::string::npos);
  EXPECT_TRUE(b.disposed());
}

TEST(BitmapData, CloneIsIndependent) {
  BitmapData b(4, 4, false, kRed);
  auto c = b.clone();
  c->setPixel32(0, 0, kBlue);
  EXPECT_EQ(b.getPixel32(0, 0), kRed);
  EXPECT_EQ(c->getPixel32(0, 0), kBlue);
  // The copy must take over the opaque setting along with the pixels.
  EXPECT_FALSE(c->transparent());
}

TEST(Bitmap, ShowsItsDataAndRedrawsWhenTheDataChanges) {
  Stage stage(20, 20);
  auto data = std::make_shared<BitmapData>(10, 10, true, kRed);
  auto bitmap = std::make_shared<Bitmap>(data);
  bitmap->setPosition(5, 5);
  stage.addChild(bitmap);
  EXPECT_EQ(bitmap->getBounds(&stage), (Rect{5, 5, 10, 10}));
  EXPECT_FALSE(isInteractive(*bitmap));
  Renderer renderer;
  // The same renderer is used for both frames, so the second frame would still show red if the
  // data change went unnoticed.
  EXPECT_EQ(testing::renderScene(stage, 20, 20, &renderer)->at(6, 6), kRed);
  uint64_t before = bitmap->contentVersion();
  data->fillRect({0, 0, 10, 10}, kBlue);
  // The bitmap's version must grow although only its data was touched, so the change has to travel
  // from the data to the bitmap.
  EXPECT_GT(bitmap->contentVersion(), before);
  EXPECT_EQ(testing::renderScene(stage, 20, 20, &renderer)->at(6, 6), kBlue);
  // Only the bitmap is rasterised again in the second frame, and just once.
  EXPECT_EQ(renderer.rasterisedLastFrame(), std::vector<uint64_t>{bitmap->id()});
}

TEST(Bitmap, OutlivedDataDoesNotCallADestroyedBitmap) {
  // The data outlives the bitmap in the inner block, so the write below reaches data whose viewer
  // is already gone.
  auto data = std::make_shared<BitmapData>(2, 2);
  { auto bitmap = std::make_shared<Bitmap>(data); }
  data->setPixel32(0, 0, kRed);  // would touch freed memory if the viewer were kept
  EXPECT_EQ(data->getPixel32(0, 0), kRed);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// The bitmap hides a green rectangle until part of it is cleared. The stamp is opaque throughout
// and placed at (2, 2), so pixels 2 to 5 on both axes turn transparent, and (3, 3) must change
// from red to green.
TEST(Bitmap, PixelsClearedByThresholdShowWhatLiesBeneath) {
  Stage stage(20, 20);
  stage.addChild(testing::rectShape(0, 0, 20, 20, 0x00ff00));
  auto data = std::make_shared<BitmapData>(10, 10, true, kRed);
  auto bitmap = std::make_shared<Bitmap>(data, true);
  stage.addChild(bitmap);
  Renderer renderer;
  EXPECT_EQ(testing::renderScene(stage, 20, 20, &renderer)->at(3, 3), kRed);
  BitmapData stamp(4, 4, true, 0xff000000);
  data->threshold(stamp, {0, 0, 4, 4}, {2, 2}, BitmapData::Compare::Greater, 0x01000000, 0x00ffffff, 0xff000000);
  EXPECT_EQ(testing::renderScene(stage, 20, 20, &renderer)->at(3, 3), kGreen);
  // A renderer with no earlier frame gives the same answer, so the pixels themselves are right and
  // not just the update of a kept raster.
  EXPECT_EQ(testing::renderScene(stage, 20, 20)->at(3, 3), kGreen) << "a fresh renderer";
}

}  // namespace
}  // namespace rt
