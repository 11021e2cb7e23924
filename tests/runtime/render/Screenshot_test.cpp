// The picture of a small fixture scene against its expected PNG, and the screenshot call's failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::Pixmap;

constexpr int kWidth = 480, kHeight = 320;
constexpr int kChannelTolerance = 24;        // antialiasing and font rasteriser drift
constexpr double kMaxDifferingFraction = 0.005;

// Shapes with strokes and round caps, a rotated and scaled child, text, a mask, an erase inside a layer
// group, a tint, a blur and an alpha, laid out on a grid so a fault shows where it is.
std::shared_ptr<Stage> fixtureScene() {
  auto stage = std::make_shared<Stage>(kWidth, kHeight);

  auto panel = std::make_shared<Shape>();  // filled round rectangle with a thick stroke
  panel->graphics().lineStyle(6, 0x1f4e9c);
  panel->graphics().beginFill(0xffc640);
  panel->graphics().drawRoundRect(20, 20, 120, 70, 30);
  panel->graphics().endFill();
  stage->addChild(panel);

  auto zigzag = std::make_shared<Shape>();  // open polyline: round caps and joins
  zigzag->graphics().lineStyle(12, 0x2a9d3f);
  zigzag->graphics().moveTo(170, 80);
  zigzag->graphics().lineTo(200, 30);
  zigzag->graphics().lineTo(230, 80);
  zigzag->graphics().curveTo(260, 20, 290, 60);
  stage->addChild(zigzag);

  auto spinner = std::make_shared<DisplayContainer>();  // rotated, scaled child holding a stroked square
  spinner->setPosition(380, 60);
  spinner->setRotation(30);
  spinner->setScaleX(1.5);
  spinner->setScaleY(0.8);
  auto square = std::make_shared<Shape>();
  square->graphics().lineStyle(3, 0x000000);
  square->graphics().beginFill(0xd0308a);
  square->graphics().drawRect(-30, -30, 60, 60);
  square->graphics().endFill();
  spinner->addChild(square);
  stage->addChild(spinner);

  auto text = std::make_shared<TextField>();
  text->setText("Apple 苹果");
  text->setFont("Sans Bold");
  text->setSize(28);
  text->setColor(0x402010);
  text->setPosition(20, 115);
  stage->addChild(text);

  auto stripes = std::make_shared<DisplayContainer>();  // stripes shown only inside a circle mask
  for (int i = 0; i < 6; ++i) stripes->addChild(testing::rectShape(250 + i * 16, 110, 8, 70, 0x3050e0));
  auto circle = std::make_shared<Shape>();
  circle->graphics().beginFill(0x000000);
  circle->graphics().drawCircle(295, 145, 32);
  circle->graphics().endFill();
  stage->addChild(circle);
  stripes->setMask(circle);
  stage->addChild(stripes);

  auto layer = std::make_shared<DisplayContainer>();  // a hole erased from a layer group
  layer->setBlendMode(BlendMode::Layer);
  layer->addChild(testing::rectShape(360, 110, 90, 70, 0x20a0a0));
  auto hole = std::make_shared<Shape>();
  hole->graphics().beginFill(0xffffff);
  hole->graphics().drawCircle(405, 145, 22);
  hole->graphics().endFill();
  hole->setBlendMode(BlendMode::Erase);
  layer->addChild(hole);
  stage->addChild(layer);

  auto tinted = testing::rectShape(20, 200, 80, 80, 0x30c030);  // tint with offsets: a flattened group
  tinted->setColorTransform(ColorTransform::tint(0xff0000, 0.6));
  stage->addChild(tinted);

  auto dimmed = testing::rectShape(120, 200, 80, 80, 0xffffff);  // multipliers only: a tinted copy
  ColorTransform mul;
  mul.greenMultiplier = 0.3;
  dimmed->setColorTransform(mul);
  stage->addChild(dimmed);

  auto blurred = testing::rectShape(230, 210, 60, 60, 0x101010);
  blurred->setFilters({Filter::blur(12, 12)});
  stage->addChild(blurred);

  auto glowing = testing::rectShape(330, 215, 50, 50, 0xffffff);
  glowing->setFilters({Filter::glow(0xff8000, 1, 10, 10, 3)});
  stage->addChild(glowing);

  auto back = testing::rectShape(400, 200, 50, 50, 0x0000ff);  // half-transparent shape over another
  auto front = testing::rectShape(420, 225, 50, 50, 0xff0000);
  front->setAlpha(0.5);
  stage->addChild(back);
  stage->addChild(front);

  auto hidden = testing::rectShape(0, 0, kWidth, kHeight, 0x000000);
  hidden->setVisible(false);
  stage->addChild(hidden);
  return stage;
}

TEST(Screenshot, FixtureSceneMatchesExpectedPicture) {
  auto stage = fixtureScene();
  auto out = testing::buildOutputDir();
  std::string actualPath = (out / "render_fixture_actual.png").string();
  ASSERT_TRUE(saveScreenshot(*stage, kWidth, kHeight, actualPath));
  std::string expectedPath = std::string(QUILL_FIXTURES) + "/render/fixture_scene.png";
  ASSERT_TRUE(std::filesystem::exists(expectedPath)) << "no expected picture; this run's is " << actualPath;
  Pixmap actual(cairo_image_surface_create_from_png(actualPath.c_str()));
  Pixmap expected(cairo_image_surface_create_from_png(expectedPath.c_str()));
  std::string diffPath = (out / "render_fixture_diff.png").string();
  double fraction = testing::differingFraction(actual, expected, kChannelTolerance, diffPath);
  EXPECT_LE(fraction, kMaxDifferingFraction) << "see " << actualPath << " and " << diffPath;
}

TEST(Screenshot, ReportsAnUnwritablePathAndABadSize) {
  auto stage = fixtureScene();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(saveScreenshot(*stage, 10, 10, "/nonexistent-dir/shot.png"));
  EXPECT_FALSE(saveScreenshot(*stage, 0, 10, "/tmp/never.png"));
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("/nonexistent-dir/shot.png"), std::string::npos) << log;
  EXPECT_NE(log.find("/tmp/never.png"), std::string::npos) << log;
}

}  // namespace
}  // namespace rt
