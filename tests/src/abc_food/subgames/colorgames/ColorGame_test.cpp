/*
 * Drives the colouring games with taps and drags at stage points worked out from the clips, and
 * checks tints, stroke pixels, palette, tools, the done button and the layout. The fixture
 * rebuilds the wanted picture's game on one shared clip and keeps it in both `game` and `cake`.
 * Filling marks the game as coloured and shows the done button; done then wins at once, wins after
 * a spoken line, or quits if nothing was coloured. The event counters belong to the fixture, so
 * their counts run on across rebuilds.
 */
#include "abc_food/subgames/colorgames/ColorGame.h"

#include <gtest/gtest.h>

#include "abc_animals/subgames/ColorPeaCock.h"
#include "abc_animals/subgames/ColorUnicorn.h"
#include "abc_food/subgames/colorgames/ColorBoLuo.h"
#include "abc_food/subgames/colorgames/ColorCake.h"
#include "runtime/anim/Tween.h"
#include "tests/src/subgames/GameFixture.h"

namespace {

constexpr const char* kPackage = "swfs/color";

// The fixture builds a ColorCake; remake<T>() builds another picture's class on the same clip.
class Color : public GameFixture<ColorGame> {
 protected:
  struct Quits : rt::Object {
    int quits = 0;
    void onQuit() { ++quits; }
  };

  Color() : GameFixture<ColorGame>(kPackage) {}
  void SetUp() override {
    GameFixture<ColorGame>::SetUp();
    remake<ColorCake>();
  }
  template <class T>
  void remake() {
    // The old game goes first, because two live games would otherwise work on the same clip.
    if (game) game->destroy();
    game = SubGame::make<T>(clip);
    // Listeners belong to one game object, so each new game needs them attached again.
    game->addEventListener(rt::Event::COMPLETE, rt::slot(&Events::onComplete, &events));
    game->addEventListener(SubGame::QUIT, rt::slot(&Quits::onQuit, &quitEvents));
    // Both pointers must name the same game, since some helpers read `cake` and some tests read
    // `game`.
    cake = game;
  }
  static rt::Point onStage(const rt::DisplayObject& o, rt::Point local) { return o.localToGlobal(local); }
  static rt::Point centre(const rt::DisplayObject& o) { return rt::Harness::centreOf(o); }
  void tapAt(rt::Point p) { h.tap(p.x, p.y); }
  void tapOn(const std::shared_ptr<rt::DisplayObject>& o) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
    // tap.
    ASSERT_NE(o, nullptr);
    tapAt(centre(*o));
  }
  std::shared_ptr<rt::MovieClip> part(const std::string& name) const { return clip->getChild<rt::MovieClip>(name); }
  std::shared_ptr<rt::MovieClip> slot(int n) const {
    return part("topBar")->getChild<rt::MovieClip>("c" + std::to_string(n));
  }
  std::shared_ptr<rt::MovieClip> tool(int n) const { return part("t" + std::to_string(n)); }
  // Regions are counted from 1 here, so region(3) is index 2 of regions().
  std::shared_ptr<rt::DisplayObject> region(int n) const { return cake->regions().at(n - 1); }
  // A point of the shown picture, on the stage.
  rt::Point at(double x, double y) const { return onStage(*cake->shownPicture(), {x, y}); }
  // A tint replaces the colour outright: zero multipliers drop the original and the offsets supply
  // the new one, so 0xEF3030 needs offsets 239, 48 and 48. The alpha multiplier stays 1, which
  // keeps the shape's own transparency.
  static bool tinted(const rt::DisplayObject& o, uint32_t rgb) {
    const auto& ct = o.colorTransform();
    return ct.redMultiplier == 0 && ct.greenMultiplier == 0 && ct.blueMultiplier == 0 &&
           ct.redOffset == double(rgb >> 16) && ct.greenOffset == double((rgb >> 8) & 0xff) &&
           ct.blueOffset == double(rgb & 0xff) && ct.alphaMultiplier == 1;
  }
  // The stroke bitmap's alpha under a stage point.
  int strokeAlpha(rt::Point stagePoint) const {
    // The layer's first child is the bitmap, and its local coordinates are the pixel coordinates.
    // The point is cut to whole pixels and the top byte of the pixel is the alpha, 0 to 255; the
    // point must lie on the bitmap.
    auto* bitmap = cake->strokeLayer()->getChildAt(0).get();
    rt::Point p = bitmap->globalToLocal(stagePoint);
    return int(cake->strokePixels()->getPixel32(int(p.x), int(p.y)) >> 24);
  }
  void stroke(rt::Point from, rt::Point to) { h.drag(from.x, from.y, to.x, to.y, 200); }

  std::shared_ptr<ColorGame> cake;  // the game in play
  Quits quitEvents;
};

TEST_F(Color, BuiltGameShowsItsPictureRedAndTheRegionFillWithDoneHidden) {
  EXPECT_EQ(cake->picture(), 1);
  // All four pictures sit in the one clip, so the game has to hide the three that are not its own.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(part("q" + std::to_string(n))->visible(), n == 1) << n;
  EXPECT_FALSE(part("stars")->visible());
  EXPECT_FALSE(part("btnDone")->visible());
  EXPECT_GE(cake->regions().size(), 3u);
  for (int n = 1; n <= ColorGame::kSlots; ++n) {
    EXPECT_EQ(slot(n)->getChild<rt::MovieClip>("normalView")->currentFrame(), n);
    // Each slot holds two views of which exactly one shows: the selected one in slot 1, the normal
    // one elsewhere.
    EXPECT_EQ(slot(n)->getChildByName("selectedView")->visible(), n == 1) << n;
    EXPECT_EQ(slot(n)->getChildByName("normalView")->visible(), n != 1) << n;
  }
  EXPECT_EQ(cake->tool(), ColorGame::TYPE_PAINT);
  EXPECT_EQ(cake->color(), 0xEF3030u);
  EXPECT_EQ(tool(1)->filters(), std::vector<rt::Filter>{ColorGame::GLOW_FILTER});
  EXPECT_TRUE(tool(2)->filters().empty());
  EXPECT_TRUE(tinted(*tool(1)->getChildByName("sign"), 0xEF3030));
  EXPECT_TRUE(tinted(*tool(2)->getChildByName("sign"), 0xEF3030));
  auto picture = cake->shownPicture();
  EXPECT_EQ(picture->getChildIndex(cake->strokeLayer().get()), 1) << "above the bottom-most child";
  // The mask keeps strokes inside the picture's outline, however far the finger strays.
  EXPECT_EQ(cake->strokeLayer()->mask(), picture->getChildByName("lineShape"));
  // Layer blending composes the strokes as a group before they meet the picture underneath.
  EXPECT_EQ(cake->strokeLayer()->blendMode(), rt::BlendMode::Layer);
}

// Region fill: the first region (c1, c2 ...) whose drawn shape holds the press takes the colour; a press on
// the picture outside every region colours nothing but still counts.
struct FillCase {
  const char* name;
  rt::Point at;  // in the cupcake's coordinates
  int region;    // 0: none
};
class ColorFill : public Color, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ColorFill, TintsTheFirstRegionUnderThePressAndShowsDone) {
  // Taken before the tap, so that sounds from building the game do not count.
  size_t mark = sound->mark();
  tapAt(at(GetParam().at.x, GetParam().at.y));
  EXPECT_TRUE(cake->coloured());
  EXPECT_TRUE(part("btnDone")->visible());
  EXPECT_TRUE(playedSince(mark, ColorGame::FX_PAINTER));
  // Every region is compared, not just the expected one: for region 3, regions 1 and 2 must stay
  // untinted, and for 0 no number matches, so all must.
  for (size_t n = 1; n <= cake->regions().size(); ++n) {
    EXPECT_EQ(tinted(*region(int(n)), 0xEF3030), int(n) == GetParam().region) << "region " << n;
  }
}

// The names become part of the test names, so they must be unique and hold no spaces.
// CherryOverCream expects region 1, the lowest number, where the drawn shapes may overlap.
INSTANTIATE_TEST_SUITE_P(Color, ColorFill,
                         ::testing::Values(FillCase{"Cherry", {0, -280}, 1}, FillCase{"Wrapper", {0, 150}, 3},
                                           FillCase{"CherryOverCream", {0, -245}, 1},
                                           FillCase{"BesideEveryRegion", {250, 250}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Color, EraserAloneNeverShowsDoneAndClearsARegionsTint) {
  tapAt(at(0, 150));
  ASSERT_TRUE(tinted(*region(3), 0xEF3030));
  // Each rebuild starts a game with its own coloured flag. The second game fills and then erases;
  // the third uses nothing but the eraser, which is what makes its flag meaningful at the end.
  remake<ColorCake>();
  tapAt(at(0, 150));
  tapOn(tool(3));
  EXPECT_EQ(cake->tool(), ColorGame::TYPE_ERASE);
  stroke(at(-100, 150), at(100, 150));
  EXPECT_TRUE(region(3)->colorTransform().isIdentity()) << "the eraser clears the wrapper";
  remake<ColorCake>();
  tapOn(tool(3));
  stroke(at(-100, 150), at(100, 150));
  // A tap with the eraser lands on a region that the paint tool would fill, yet it must not count
  // as colouring.
  tapAt(at(0, 150));
  EXPECT_FALSE(cake->coloured());
  EXPECT_FALSE(part("btnDone")->visible());
}

TEST_F(Color, BrushEraserBrushTheLaterStrokeStaysUntilTheEraserIsChosenAgain) {
  // The brush runs along y 150 and the eraser later runs down x 0, so the two cross at `mid` and
  // the rest of the brush line survives.
  rt::Point a = at(-100, 150), b = at(100, 150), mid = at(0, 150);
  tapOn(tool(2));
  stroke(a, b);
  EXPECT_TRUE(cake->coloured()) << "a brush stroke counts as colouring";
  EXPECT_EQ(strokeAlpha(mid), 255);
  // The corner is far from the stroke and shows that the bitmap starts out transparent.
  EXPECT_EQ(cake->strokePixels()->getPixel32(0, 0) >> 24, 0u);
  tapOn(tool(3));
  stroke(at(0, 100), at(0, 200));
  EXPECT_EQ(strokeAlpha(mid), 0) << "erased";
  EXPECT_EQ(strokeAlpha(at(-90, 150)), 255) << "beyond the eraser's 100 px";
  // Strokes count in the order they are made: an earlier eraser stroke must not cut into paint
  // laid down after it.
  tapOn(tool(2));
  stroke(a, b);
  EXPECT_EQ(strokeAlpha(mid), 255) << "the new stroke lies above the earlier eraser stroke";
  tapOn(tool(3));
  stroke(at(0, 100), at(0, 200));
  EXPECT_EQ(strokeAlpha(mid), 0);
}

TEST_F(Color, PaletteSpeaksEveryTapAndChangesColourButNotTheTool) {
  size_t mark = sound->mark();
  tapOn(slot(1));
  EXPECT_TRUE(playedSince(mark, "FX_CARD_RED")) << "the chosen slot speaks again";
  EXPECT_EQ(cake->colorSlot(), 1);
  tapOn(tool(3));
  // The colour is changed while the eraser is chosen; the tool must stay, and the paint tool must
  // use the new colour when it is picked up later.
  tapOn(slot(6));
  EXPECT_TRUE(playedSince(mark, "FX_CARD_GREEN"));
  EXPECT_EQ(cake->tool(), ColorGame::TYPE_ERASE);
  EXPECT_EQ(cake->color(), 0x5E9A3Bu);
  EXPECT_TRUE(slot(6)->getChildByName("selectedView")->visible());
  EXPECT_FALSE(slot(1)->getChildByName("selectedView")->visible());
  EXPECT_TRUE(slot(1)->getChildByName("normalView")->visible());
  EXPECT_TRUE(tinted(*tool(1)->getChildByName("sign"), 0x5E9A3B));
  EXPECT_TRUE(tinted(*tool(2)->getChildByName("sign"), 0x5E9A3B));
  tapOn(tool(1));
  tapAt(at(0, 150));
  EXPECT_TRUE(tinted(*region(3), 0x5E9A3B));
}

TEST_F(Color, OnlyTheChosenToolGlowsAndGrows) {
  // The paint tool is already chosen when the game is built, so this tap must not start the
  // growing animation again.
  tapOn(tool(1));
  EXPECT_FALSE(rt::Tween::isTweening(tool(1))) << "the current tool changes nothing";
  tapOn(tool(3));
  // Long enough for the scale tween to end, which lets the scale be compared almost exactly.
  h.wait(600);
  EXPECT_NEAR(tool(3)->scaleX(), ColorGame::kChosenToolScale, 1e-9);
  tapOn(tool(2));
  h.wait(600);
  // The eraser was grown before the brush was chosen, so this also proves that a tool which loses
  // the choice shrinks back to 1 and loses its glow.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(tool(n)->filters().empty(), n != 2) << n;
    EXPECT_NEAR(tool(n)->scaleX(), n == 2 ? ColorGame::kChosenToolScale : 1, 1e-9) << n;
  }
}

// Done: the cupcake and the pineapple win at once; the unicorn and the peacock report their task, speak
// their line and win when it ends; closing during the line wins nothing.
struct DoneCase {
  const char* name;
  int picture;
  int task;          // 0: none
  const char* line;  // "" : none
};
class ColorDone : public Color, public ::testing::WithParamInterface<DoneCase> {
 protected:
  void make() {
    // The picture number picks the class, and the test then checks it against the name of the clip
    // shown, "q" and the number.
    switch (GetParam().picture) {
      case 1: remake<ColorCake>(); break;
      case 2: remake<ColorBoLuo>(); break;
      case 3: remake<ColorUnicorn>(); break;
      default: remake<ColorPeaCock>(); break;
    }
  }
};

TEST_P(ColorDone, WinsAtOnceOrAfterTheClosingLine) {
  const DoneCase& c = GetParam();
  // Today's list takes task numbers less 1000, and the task has to be on it for taskDone to find
  // it.
  if (c.task) todaysTasks({c.task - 1000, 2, 3});
  make();
  auto& shown = game->shownPicture();
  ASSERT_EQ(shown->name(), "q" + std::to_string(c.picture));
  // Something must be coloured first, or done would quit instead of winning.
  tapAt(centre(*game->regions().at(0)));
  size_t mark = sound->mark();
  tapOn(part("btnDone"));
  EXPECT_TRUE(playedSince(mark, ColorGame::FX_CLICK));
  // Pictures without a line win within the tap itself, so no time has to pass.
  if (!*c.line) {
    EXPECT_EQ(events.completes, 1);
    return;
  }
  EXPECT_TRUE(taskDone(c.task));
  EXPECT_TRUE(playedSince(mark, c.line));
  EXPECT_EQ(events.completes, 0) << "not before the line ends";
  // An unknown length becomes 0 and fails the next check, rather than turning the waits below into
  // no waits at all.
  double length = sound->lengthMs(sound->playedSince(mark).back().path).value_or(0);
  ASSERT_GT(length, 300);
  // For a line of 1000 ms the second tap comes at 600 and the check at 1200, after the first
  // playing would have ended but before the restarted one ends at 1600. The last wait reaches
  // 2200, and there must be one win, not two.
  h.wait(length * 0.6);
  tapOn(part("btnDone"));  // restarts the line
  h.wait(length * 0.6);
  EXPECT_EQ(events.completes, 0) << "the first line would have ended by now";
  h.wait(length);
  EXPECT_EQ(events.completes, 1);
  // Closed while the line plays: no win.
  make();
  tapAt(centre(*game->regions().at(0)));
  tapOn(part("btnDone"));
  game->destroy();
  h.wait(5000);
  // Still 1, because the counter carries over from the first game and the closed one adds nothing.
  EXPECT_EQ(events.completes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Color, ColorDone,
    ::testing::Values(DoneCase{"Cupcake", 1, 0, ""}, DoneCase{"Pineapple", 2, 0, ""},
                      DoneCase{"Unicorn", 3, DailyTaskController::TASK_COLOR_THE_UNICORN, ColorGame::FX_ITS_A_UNICORN},
                      DoneCase{"Peacock", 4, DailyTaskController::TASK_COLOR_PEACOCK, ColorGame::FX_ITS_A_PEACOCK}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Color, DoneWithNothingColouredQuits) {
  // The button stays hidden until something is coloured, so it is shown by hand to reach this
  // case.
  part("btnDone")->setVisible(true);
  tapOn(part("btnDone"));
  EXPECT_EQ(quitEvents.quits, 1);
  EXPECT_EQ(events.completes, 0);
}

TEST_F(Color, ClosedDuringAStrokeLaterMovesDrawNothing) {
  tapOn(tool(2));
  rt::Point a = at(-100, 150), b = at(100, 150);
  h.press(a.x, a.y);
  // Moving half way makes sure a stroke is under way when the game closes.
  h.move(at(-50, 150).x, a.y);
  // Held here so that the bitmap can still be compared after the game has been destroyed.
  auto pixels = cake->strokePixels();
  uint64_t version = pixels->version();
  cake->destroy();
  h.move(b.x, b.y);
  h.release(b.x, b.y);
  EXPECT_EQ(pixels->version(), version);
}

// On a 4:3 screen the visible area is 1440 px high in the scene: the backgrounds grow by 1440 / 1080 and
// the pictures stay centred on them; the palette and done keep their distance from the visible top.
TEST_F(Color, OnATallScreenTheBackgroundsStretchAndThePictureStaysCentredOnThem) {
  auto& fit = ScreenSolution::getInstance();
  // The screen fit and the host's scale and offset must be set before the rebuild, because the
  // game has to be laid out for this screen.
  fit.update(1440, 1080);
  host->setScale(fit.scale);
  host->setPosition(fit.xOffset, fit.yOffset);
  remake<ColorCake>();
  rt::Rect visible = ScreenSolution::getInstance().getViewport(*clip);
  ASSERT_NEAR(visible.height, 1440, 1e-6);
  double f = 1440.0 / 1080;
  // The gap of 300 under the visible top is not stretched, but the board is: 859 grows to about
  // 1145.3, so its middle lies about 872.7 below the visible top.
  double boardY = visible.y + 300 + 859 * f / 2;
  for (const char* name : {"toolsBg", "objBg"}) {
    auto bg = clip->getChildByName(name);
    EXPECT_NEAR(bg->height(), 859 * f, 1) << name;
    EXPECT_NEAR(bg->y(), boardY, 1e-6) << name;
  }
  for (int n = 1; n <= 4; ++n) EXPECT_NEAR(clip->getChildByName("q" + std::to_string(n))->y(), boardY, 1e-6);
  EXPECT_NEAR(clip->getChildByName("btnDone")->y(), visible.y + 126, 1e-6);
  EXPECT_NEAR(clip->getChildByName("topBar")->y(), visible.y + 147.7, 1e-6);
}

TEST_F(Color, OnAWideScreenNothingIsStretched) {
  EXPECT_NEAR(clip->getChildByName("objBg")->height(), 859, 1);
  // The sums of the tall screen with factor 1 and a visible top at 180: 180 + 300 + 859 / 2 is
  // 909.5, and 180 + 126 is 306.
  EXPECT_NEAR(part("q1")->y(), 909.5, 1e-6);
  EXPECT_NEAR(part("btnDone")->y(), 306, 1e-6);
}

}  // namespace
