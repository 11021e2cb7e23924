// Pictures from SVG and PNG files at a size and anchor, and what a missing file does.
#include "runtime/display/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>

#include "runtime/display/Stage.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

// Opaque pixels packed as alpha, red, green, blue from the high byte down.
constexpr uint32_t kWhite = 0xffffffff, kRed = 0xffff0000, kGreen = 0xff00ff00;

// Writes a picture file into a fresh temporary folder and removes it afterwards.
class PictureFiles : public ::testing::Test {
 protected:
  // Process id and test name keep parallel runs from deleting each other's files. The initialiser
  // runs while the fixture is being constructed, when gtest has already set the current test.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quill_image_" + std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A square picture: left half red, right half green.
  std::string svg() {
    auto p = (dir / "halves.svg").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(p) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                     << R"(<rect width="5" height="10" fill="#ff0000"/><rect x="5" width="5" height="10" fill="#00ff00"/></svg>)";
    return p;
  }
  std::string png() {
    auto p = (dir / "halves.png").string();
    // Starts fully red; only the right half, x 10 to 20, is then painted green.
    testing::Pixmap pic(20, 20, 0xffff0000);
    cairo_t* cr = cairo_create(pic.s);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 10, 0, 10, 20);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(pic.s, p.c_str());
    return p;
  }
};

TEST_F(PictureFiles, SvgAndPngFillTheirBoxAroundTheAnchor) {
  // The two sources measure 10 and 20 units, so equal results show that the requested size
  // decides, not the file's own.
  for (const std::string& path : {svg(), png()}) {
    Stage stage(100, 100);
    auto image = std::make_shared<Image>(path, 60, 60, 30, 30);
    image->setPosition(50, 50);
    stage.addChild(image);
    // The anchor (30, 30) sits at (50, 50), so the box runs from 20 to 80 on both axes and the
    // colours meet at x = 50.
    EXPECT_EQ(image->getBounds(&stage), (Rect{20, 20, 60, 60})) << path;
    auto px = testing::renderScene(stage, 100, 100);
    EXPECT_EQ(px->at(30, 50), kRed) << path;
    EXPECT_EQ(px->at(70, 50), kGreen) << path;
    EXPECT_EQ(px->at(10, 50), kWhite) << path;
    EXPECT_EQ(px->at(90, 50), kWhite) << path;
  }
}

TEST_F(PictureFiles, MissingFileDrawsNothingAndIsReportedOnce) {
  std::string path = (dir / "absent.svg").string();
  Stage stage(40, 40);
  stage.addChild(std::make_shared<Image>(path, 40, 40));
  stage.addChild(std::make_shared<Image>(path, 20, 20));
  ::testing::internal::CaptureStderr();
  auto px = testing::renderScene(stage, 40, 40);
  // A second render would expose a report repeated on every frame.
  testing::renderScene(stage, 40, 40);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(px->at(10, 10), kWhite);
  EXPECT_NE(log.find(path), std::string::npos) << log;
  // Two images drawn twice give four chances to complain about the same path, and one line is
  // allowed. Capture begins after the images are built, so that line has to come from rendering.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(PictureFiles, UnreadableFileIsReportedByName) {
  std::string path = (dir / "broken.png").string();
  // The file exists and opens, so the failure has to come from decoding its content.
  std::ofstream(path) << "not a picture";
  Stage stage(10, 10);
  stage.addChild(std::make_shared<Image>(path, 10, 10));
  ::testing::internal::CaptureStderr();
  auto px = testing::renderScene(stage, 10, 10);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(path), std::string::npos);
  EXPECT_EQ(px->at(5, 5), kWhite);
}

}  // namespace
}  // namespace rt
