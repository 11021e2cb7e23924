// Frames drawn from their damage alone: each must hold the same pixels as composing its whole draw list.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "runtime/display/Stage.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"
#include "tests/runtime/render/RenderTestSupport.h"

namespace rt {
namespace {

using testing::Pixmap;
using testing::rectShape;
constexpr int kW = 400, kH = 300;

// What a step's damage should be.
enum class Expect { Whole, Part, Nothing };

// A scene that changes step by step: an opaque page short of the bottom edge (the strip below it shows
// the cleared frame), cards on it, a tinted one, one behind a scroll rectangle, one that turns.
struct Scene {
  Stage stage{kW, kH};
  std::shared_ptr<Shape> page = rectShape(0, 0, kW, kH - 40, 0x3366cc);
  std::shared_ptr<Shape> a = rectShape(0, 0, 40, 30, 0xff0000);
  std::shared_ptr<Shape> b = rectShape(0, 0, 60, 50, 0x00ff00, 0.5);
  std::shared_ptr<Shape> c = rectShape(0, 0, 50, 50, 0xffff00);
  std::shared_ptr<Shape> tinted = rectShape(0, 0, 50, 40, 0xffffff);
  std::shared_ptr<DisplayContainer> window = std::make_shared<DisplayContainer>();
  std::shared_ptr<Shape> inside = rectShape(0, 0, 120, 120, 0xff00ff);
  std::shared_ptr<Shape> turned = rectShape(-40, -15, 80, 30, 0x884400);

  Scene() {
    stage.addChild(page);
    a->setPosition(20, 20);
    b->setPosition(100, 60);
    c->setPosition(130, 80);
    tinted->setPosition(250, 30);
    ColorTransform ct;
    ct.redMultiplier = 0.5, ct.blueMultiplier = 0.25;
    tinted->setColorTransform(ct);
    window->setPosition(40, 180);
    window->setScrollRect(Rect{0, 0, 80, 60});
    window->addChild(inside);
    inside->setPosition(-10, -10);
    turned->setPosition(300, 200);
    for (auto& o : std::initializer_list<std::shared_ptr<DisplayObject>>{a, b, tinted, window, turned})
      stage.addChild(o);
  }
};

struct Step {
  const char* name;
  std::function<void(Scene&)> change;
  Expect expect;
};

const Step kSteps[] = {
    {"first frame", [](Scene&) {}, Expect::Whole},
    {"nothing changes", [](Scene&) {}, Expect::Nothing},
    {"a card moves", [](Scene& s) { s.a->setPosition(57, 31); }, Expect::Part},
    {"a card moves by a fraction of a pixel", [](Scene& s) { s.a->setPosition(57.4, 31.6); }, Expect::Part},
    {"a card fades", [](Scene& s) { s.b->setAlpha(0.2); }, Expect::Part},
    {"a card appears", [](Scene& s) { s.stage.addChild(s.c); }, Expect::Part},
    {"cards are restacked", [](Scene& s) { s.stage.setChildIndex(s.b.get(), s.stage.numChildren() - 1); }, Expect::Part},
    {"a card vanishes", [](Scene& s) { s.stage.removeChild(s.a); }, Expect::Part},
    {"the tint changes",
     [](Scene& s) {
       ColorTransform ct;
       ct.greenMultiplier = 0.3;
       s.tinted->setColorTransform(ct);
     },
     Expect::Part},
    {"content scrolls in its window", [](Scene& s) { s.inside->setPosition(-35, -22); }, Expect::Part},
    {"the window moves into the bottom strip", [](Scene& s) { s.window->setPosition(60, 230); }, Expect::Part},
    {"a card turns", [](Scene& s) { s.turned->setRotation(15); }, Expect::Part},
    {"it turns on", [](Scene& s) { s.turned->setRotation(33); }, Expect::Part},
    {"and on, moving", [](Scene& s) { s.turned->setRotation(52), s.turned->setX(310.5); }, Expect::Part},
    {"it comes to rest (drawn exactly again) as a card moves", [](Scene& s) { s.b->setY(64); }, Expect::Part},
    {"a card grows", [](Scene& s) { s.c->setScaleX(2.6), s.c->setScaleY(1.7); }, Expect::Part},
    {"a card leaves the frame", [](Scene& s) { s.c->setPosition(380, 280); }, Expect::Part},
    {"a translucent veil covers everything", [](Scene& s) { s.stage.addChild(rectShape(0, 0, kW, kH, 0, 0.4)); },
     Expect::Whole},
    {"the page changes under the veil", [](Scene& s) { s.page->setX(-5); }, Expect::Whole},
};

TEST(DamageFrames, EveryFrameDrawnFromItsDamageEqualsTheWholeComposition) {
  Scene scene;
  // Twin renderers see the same frames, so they build the same lists: one draws only the damage into a
  // frame it keeps, the other composes the whole list over a cleared frame each time.
  Renderer damaged, whole;
  Pixmap kept(kW, kH, 0xff20a020);  // what the target held before: the first frame must hide it all
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    step.change(scene);
    Damage d = damaged.renderFrame(scene.stage, kept.s, {});
    Pixmap expected(kW, kH, 0);
    whole.render(scene.stage, expected.s, {});
    switch (step.expect) {
      case Expect::Whole: EXPECT_TRUE(d.whole); break;
      case Expect::Part: EXPECT_TRUE(!d.whole && !d.rects.empty()); break;
      case Expect::Nothing: EXPECT_TRUE(d.none()); break;
    }
    EXPECT_EQ(testing::differingFraction(kept, expected, 0), 0);
  }
}

TEST(DamageFrames, ANewTargetOrPlacementIsDrawnWhole) {
  Scene scene;
  Renderer renderer;
  Pixmap first(kW, kH, 0), second(kW, kH, 0);
  EXPECT_TRUE(renderer.renderFrame(scene.stage, first.s, {}).whole);
  EXPECT_TRUE(renderer.renderFrame(scene.stage, first.s, {}).none());
  EXPECT_TRUE(renderer.renderFrame(scene.stage, first.s, {}, false).whole);  // its owner says it lost them
  EXPECT_TRUE(renderer.renderFrame(scene.stage, second.s, {}).whole);
  EXPECT_TRUE(renderer.renderFrame(scene.stage, second.s, Matrix::translation(3, 0)).whole);
  Pixmap smaller(kW / 2, kH / 2, 0);
  EXPECT_TRUE(renderer.renderFrame(scene.stage, smaller.s, {}).whole);
  Pixmap expected(kW / 2, kH / 2, 0);
  Renderer().render(scene.stage, expected.s, {});
  EXPECT_EQ(testing::differingFraction(smaller, expected, 0), 0);
}

TEST(DamageFrames, MergedRectanglesCoverTheirPartsWithoutOverlapping) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> at(0, 900), size(1, 120);
  for (int round = 0; round < 20; ++round) {
    std::vector<Rect> parts;
    for (int i = 0; i < 40; ++i) parts.push_back({double(at(random)), double(at(random)), double(size(random)),
                                                  double(size(random))});
    std::vector<Rect> merged = mergeRects(parts, DamageTracker::kMostRects);
    EXPECT_LE(merged.size(), DamageTracker::kMostRects);
    for (size_t i = 0; i < merged.size(); ++i)
      for (size_t j = i + 1; j < merged.size(); ++j) EXPECT_TRUE(merged[i].intersect(merged[j]).empty());
    for (const Rect& p : parts)
      EXPECT_TRUE(std::any_of(merged.begin(), merged.end(), [&](const Rect& m) { return m.unite(p) == m; }));
  }
}

}  // namespace
}  // namespace rt
