// Text drawn through a scale or a turn is laid out once in the field's own units and drawn by cairo at the
// device scale: it stays within a stated tolerance of pango's own layout made at that transform (glyphs
// then sit a fraction of a pixel apart, as hinting rounds their advances at another size).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/TextLayout.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

constexpr int kWidth = 520, kHeight = 220;
constexpr double kTextSize = 36;
// At most this share of the frame's pixels may differ by more than kChannelLevels in a channel.
constexpr int kChannelLevels = 24;
constexpr double kDifferingShare = 0.03;

struct TextCase {
  const char* name;
  double scale, degrees;
};

class TextThroughTransform : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextThroughTransform, StaysCloseToPangosLayoutAtThatTransform) {
  const TextCase& c = GetParam();
  auto field = std::make_shared<TextField>();
  field->setText("Banana 香蕉");
  field->setFont("Sans Bold");
  field->setSize(kTextSize);
  field->setColor(0x203060);
  field->setPosition(24, 40);
  field->setScale(c.scale);
  field->setRotation(c.degrees);
  Stage stage(kWidth, kHeight);
  stage.addChild(field);
  auto mine = testing::renderScene(stage, kWidth, kHeight);

  testing::Pixmap theirs(kWidth, kHeight);
  cairo_t* cr = cairo_create(theirs.s);
  cairo_translate(cr, 24, 40);
  cairo_rotate(cr, c.degrees * M_PI / 180);
  cairo_scale(cr, c.scale, c.scale);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("Sans Bold");
  pango_font_description_set_absolute_size(desc, kTextSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, "Banana 香蕉", -1);
  cairo_set_source_rgb(cr, 0x20 / 255.0, 0x30 / 255.0, 0x60 / 255.0);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(theirs.s);

  std::string diff = (testing::buildOutputDir() / (std::string("text_") + c.name + "_diff.png")).string();
  EXPECT_LE(testing::differingFraction(*mine, theirs, kChannelLevels, diff), kDifferingShare);
}

const TextCase kTextCases[] = {
    {"Upright", 1, 0}, {"Shrunk", 0.7, 0}, {"GrownAndTurned", 1.3, 12}, {"Doubled", 2.1, 0}, {"Turned", 1, -20},
};

INSTANTIATE_TEST_SUITE_P(TextLayout, TextThroughTransform, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt
