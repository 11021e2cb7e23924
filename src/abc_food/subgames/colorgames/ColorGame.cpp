/*
 * Sets up a colouring picture with its palette and tools, then turns presses on the picture into
 * tinted regions or bitmap strokes. The current tool and colour are shared state: the click
 * handlers change them, and onDown, strokeTo and fillBlock read them at each press or move. A
 * stroke opens in onDown, grows by one segment per move and closes on the stage's release.
 * Colouring sets isComplete, which decides in onDone whether the game completes or quits.
 * Listeners go through `cleanup`, so destroy can take them off together.
 */
#include "abc_food/subgames/colorgames/ColorGame.h"

#include <cmath>

#include "MouseTouch.h"
#include "controller/DailyTaskController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/Stage.h"
#include "subgames/SpokenWord.h"

const std::array<uint32_t, ColorGame::kSlots> ColorGame::COLORS = {0xEF3030, 0x1775C2, 0xFFE527, 0xFF5294,
                                                                   0x904AF4, 0x5E9A3B, 0xFF6038, 0x222322};
const std::array<std::string, ColorGame::kSlots> ColorGame::WORDS = {"red",    "blue",  "yellow", "pink",
                                                                     "purple", "green", "orange", "black"};
const rt::Filter ColorGame::GLOW_FILTER = rt::Filter::glow(0xFFFFFF, 1, 40, 40, 2);

namespace {

constexpr int kUnicorn = 3;
constexpr int kPeacock = 4;
// Placement against the visible top: the design y less the canvas margin of 180 px.
constexpr double kDoneBelowTop = 126;
constexpr double kTopBarBelowTop = 147.7;
// Tall screens: the backgrounds grow to 859 px times visible height / 1080, the pictures stay centred on them.
constexpr double kDesignHeight = 1080;
constexpr double kBoardHeight = 859;
// Distance from the visible top to the upper edge of the backgrounds; layout adds half the scaled
// height to reach their centre.
constexpr double kBoardBelowTop = 300;
constexpr double kToolGrowMs = 500;
constexpr double kToolOvershoot = 2;
constexpr double kDonePulseMs = 400;
constexpr double kDonePulseScale = 1.3;
// Any negative value makes setRgb leave the transform at its defaults, which takes the tint off.
constexpr int64_t kNeutral = -1;

}  // namespace

ColorGame::ColorGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

ColorGame::~ColorGame() = default;

void ColorGame::init() {
  if (!view) return;
  isComplete = false;
  if (auto stars = view->child<rt::MovieClip>("stars")) {
    stars->stop();
    stars->setVisible(false);
  }
  // An index outside the range falls back to picture 1, so the loop below always has one to look
  // for.
  if (curIdx < 1 || curIdx > kPictures) {
    log(this, "picture", curIdx, "is not one of 1 to 4; showing picture 1");
    curIdx = 1;
  }
  for (int n = 1; n <= kPictures; ++n) {
    auto picture = view->child<rt::MovieClip>("q" + std::to_string(n));
    if (picture) picture->setVisible(n == curIdx);
    // Stays null when the picture is missing; then there is no stroke layer and no press listener,
    // and the rest of the setup still runs.
    if (n == curIdx) curView = picture;
  }

  // Palette: slot 1 chosen.
  auto topBar = view->child<rt::MovieClip>("topBar");
  for (int n = 1; n <= kSlots; ++n) {
    auto slot = topBar ? topBar->child<rt::MovieClip>("c" + std::to_string(n)) : nullptr;
    slots[n - 1] = slot;
    if (!slot) continue;
    for (const char* look : {"normalView", "selectedView"}) {
      // Both looks of a slot hold one frame per colour, so slot n stops on frame n in each.
      if (auto clip = slot->child<rt::MovieClip>(look)) clip->gotoAndStop(n);
    }
    selectSlot(n, n == 1);
    cleanup.listen(*slot, rt::PointerEvent::CLICK, rt::slot(&ColorGame::onItemClick, this));
  }
  curColorIdx = 1;
  curColor = COLORS[0];
  type = TYPE_PAINT;

  // Tools: the region fill chosen.
  for (int n = 1; n <= 3; ++n) {
    auto tool = view->child<rt::MovieClip>("t" + std::to_string(n));
    tools[n - 1] = tool;
    if (!tool) continue;
    cleanup.listen(*tool, rt::PointerEvent::CLICK, rt::slot(&ColorGame::onToolClick, this));
    cleanup.tweens(tool);
  }
  highlight(TYPE_PAINT, true);
  // Only the fill and brush tools show the current colour on their `sign`; the eraser is left out
  // here and in onItemClick.
  for (int n = 0; n < 2; ++n) {
    if (tools[n]) setRgb(tools[n]->child("sign").get(), curColor);
  }

  // Regions and the stroke layer of the shown picture.
  if (curView) {
    if (auto group = curView->child<rt::DisplayContainer>("blocks")) {
      // Regions must be numbered without a gap, since the first missing name ends the scan: c1,
      // c2, c4 would give two regions. Their order here is also the order in which fillBlock tests
      // them.
      for (int n = 1;; ++n) {
        auto region = group->getChildByName("c" + std::to_string(n));
        if (!region) break;
        blocks.push_back(region);
      }
    }
    auto mask = curView->child("lineShape");
    lineSprite = std::make_shared<rt::DisplayContainer>();
    lineSprite->setName("lineSprite");
    lineSprite->setBlendMode(rt::BlendMode::Layer);
    // Without a mask the area is empty and no bitmap is made; strokeTo then returns early, while
    // region fill keeps working.
    rt::Rect area = mask ? mask->getBounds(curView.get()) : rt::Rect{};
    if (!area.empty()) {
      // Whole pixels that hold the mask's area: the corner rounded down, the far edge rounded up.
      double x = std::floor(area.x), y = std::floor(area.y);
      // For example, an area from x 10.4 to 110.6 starts at 10 and ends at 111, which gives a
      // bitmap 101 px wide.
      strokes = std::make_shared<rt::BitmapData>(int(std::ceil(area.right()) - x), int(std::ceil(area.bottom()) - y));
      strokesView = std::make_shared<rt::Bitmap>(strokes, true);
      strokesView->setName("strokes");
      strokesView->setPosition(x, y);
      lineSprite->addChild(strokesView);
    }
    // Index 1 lies just above the bottom-most child; an empty picture takes index 0 instead,
    // because 1 would be out of range.
    curView->addChildAt(lineSprite, std::min(1, curView->numChildren()));
    if (mask) lineSprite->setMask(mask);
    pen = std::make_shared<rt::Shape>();
    cleanup.listen(*curView, rt::PointerEvent::MOUSE_DOWN, rt::slot(&ColorGame::onDown, this));
  }
  btnDone = view->child<rt::MovieClip>("btnDone");
  if (btnDone) {
    btnDone->setVisible(false);
    cleanup.listen(*btnDone, rt::PointerEvent::CLICK, rt::slot(&ColorGame::onDone, this));
    cleanup.tweens(btnDone);
  }
  // Runs after btnDone has been looked up, because layout moves it through that field.
  layout();
  cleanup.sounds({FX_ITS_A_PEACOCK, FX_ITS_A_UNICORN});  // a completion waiting on them is dropped with them
}

void ColorGame::layout() {
  auto& fit = ScreenSolution::getInstance();
  rt::Rect visible = fit.getViewport(*view);
  if (btnDone) btnDone->setY(visible.y + kDoneBelowTop);
  if (auto topBar = view->child("topBar")) topBar->setY(visible.y + kTopBarBelowTop);
  // Up to the design height the backgrounds and pictures keep their own positions; only the done
  // button and the palette follow the visible top.
  if (visible.height <= kDesignHeight) return;
  double f = visible.height / kDesignHeight;
  // Worked for a visible height of 1200: f is 1.111, the backgrounds become 954.4 px high, and
  // their centre lies 300 + 477.2 = 777.2 px below the visible top.
  double boardY = visible.y + kBoardBelowTop + kBoardHeight * f / 2;
  for (const char* name : {"toolsBg", "objBg"}) {
    if (auto bg = view->child(name)) {
      bg->setHeight(kBoardHeight * f);
      bg->setY(boardY);
    }
  }
  for (int n = 1; n <= kPictures; ++n) {
    if (auto picture = view->child("q" + std::to_string(n))) picture->setY(boardY);
  }
}

// The signed 64-bit parameter holds every 0xRRGGBB value as well as the negative neutral one. For
// 0x1775C2 the offsets become 23, 117 and 194.
void ColorGame::setRgb(rt::DisplayObject* object, int64_t color) {
  if (!object) return;
  rt::ColorTransform ct;
  if (color >= 0) {
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 0;
    ct.redOffset = double((color >> 16) & 0xFF);
    ct.greenOffset = double((color >> 8) & 0xFF);
    ct.blueOffset = double(color & 0xFF);
  }
  object->setColorTransform(ct);
}

void ColorGame::onStart() {
  if (isDestroyed) return;
  SoundCtrller::getInstance().showFxNow(FX_INTRO_PAINT);
}

// Slot numbers start at 1, as in the art names, while the array starts at 0; highlight counts
// tools the same way.
void ColorGame::selectSlot(int slot, bool selected) {
  auto& clip = slots[slot - 1];
  if (!clip) return;
  if (auto normal = clip->child("normalView")) normal->setVisible(!selected);
  if (auto chosen = clip->child("selectedView")) chosen->setVisible(selected);
}

void ColorGame::highlight(int tool, bool on) {
  auto& clip = tools[tool - 1];
  if (!clip) return;
  if (on) {
    clip->setFilters({GLOW_FILTER});
  } else {
    // The growth tween must stop before the scale is reset, or it would go on writing its own
    // scale over the 1.
    rt::Tween::killTweensOf(clip);
    clip->setFilters({});
    clip->setScale(1);
  }
}

void ColorGame::showDone() {
  isComplete = true;
  if (btnDone) btnDone->setVisible(true);
}

// Fill works on the press alone; brush and eraser open a stroke that lasts until the release.
// Erasing alone doesn't bring up the done button.
void ColorGame::onDown(rt::PointerEvent& e) {
  if (isDestroyed || !curView) return;
  rt::Point at = MouseTouch::stagePoint(e);
  if (type == TYPE_PAINT) {
    fillBlock(at);
    SoundCtrller::getInstance().showFxNow(FX_PAINTER);
    return;
  }
  if (type == TYPE_DRAW) showDone();
  // A stroke whose release never arrived is closed first, so its stage listener comes off before
  // strokeStage is overwritten.
  if (stroking) endStroke();
  stroking = true;
  strokeAt = strokesView ? strokesView->globalToLocal(at) : at;
  cleanup.listen(*curView, rt::PointerEvent::MOUSE_MOVE, rt::slot(&ColorGame::onStrokeMove, this));
  // The release is heard on the stage, so a finger lifted outside the picture still ends the
  // stroke. The life token lets endStroke find out whether that stage still exists.
  if (auto* stage = curView->stage()) {
    strokeStage = stage;
    strokeStageLife = stage->lifeToken();
    cleanup.listen(*stage, rt::PointerEvent::MOUSE_UP, rt::slot(&ColorGame::onStrokeEnd, this));
  }
  // The eraser clears the region under the press at once; the stroke bitmap changes only from the
  // first move on.
  if (type == TYPE_ERASE) fillBlock(at);
}

void ColorGame::onStrokeMove(rt::PointerEvent& e) {
  if (isDestroyed || !stroking) return;
  rt::Point at = MouseTouch::stagePoint(e);
  strokeTo(at);
  if (type == TYPE_ERASE) fillBlock(at);
}

void ColorGame::strokeTo(rt::Point stagePoint) {
  if (!strokes || !strokesView || !pen) return;
  rt::Point to = strokesView->globalToLocal(stagePoint);
  bool erasing = type == TYPE_ERASE;
  auto& g = pen->graphics();
  // The pen must hold just the newest segment, because earlier ones are already in the bitmap and
  // would be drawn again.
  g.clear();
  g.lineStyle(erasing ? kEraserWidth : kBrushWidth, erasing ? kEraserColor : curColor);
  g.moveTo(strokeAt.x, strokeAt.y);
  g.lineTo(to.x, to.y);
  strokes->draw(*pen, {}, erasing ? rt::BlendMode::Erase : rt::BlendMode::Normal);
  // The next segment starts where this one ended: moves to (15,12) and (20,20) after a press at
  // (10,10) draw (10,10)-(15,12) and then (15,12)-(20,20).
  strokeAt = to;
}

void ColorGame::onStrokeEnd(rt::PointerEvent&) { endStroke(); }

// Reached from the release, from a new press that finds a stroke open, and from destroy, where
// there may be no stroke at all.
void ColorGame::endStroke() {
  stroking = false;
  if (curView) cleanup.unlisten(*curView, rt::PointerEvent::MOUSE_MOVE, rt::slot(&ColorGame::onStrokeMove, this));
  // The raw stage pointer is used only while its token is alive; with an expired token the stage
  // is gone and there is nothing to unlisten.
  if (strokeStage && !strokeStageLife.expired()) {
    cleanup.unlisten(*strokeStage, rt::PointerEvent::MOUSE_UP, rt::slot(&ColorGame::onStrokeEnd, this));
  }
  strokeStage = nullptr;
}

void ColorGame::fillBlock(rt::Point stagePoint) {
  if (type == TYPE_PAINT) showDone();
  for (auto& region : blocks) {
    if (!region->hitTestPoint(stagePoint.x, stagePoint.y, true)) continue;
    if (type == TYPE_PAINT) {
      setRgb(region.get(), curColor);
    } else if (type == TYPE_ERASE) {
      setRgb(region.get(), kNeutral);
    }
    // The first region hit takes the press, so where regions overlap the one with the lower number
    // wins.
    return;
  }
}

void ColorGame::onItemClick(rt::PointerEvent& e) {
  if (isDestroyed) return;
  for (int n = 1; n <= kSlots; ++n) {
    if (!slots[n - 1] || slots[n - 1].get() != e.currentTarget()) continue;
    SpokenWord::say(WORDS[n - 1]);
    // Tapping the chosen colour again speaks its word but changes nothing else.
    if (n == curColorIdx) return;
    selectSlot(curColorIdx, false);
    selectSlot(n, true);
    curColorIdx = n;
    curColor = COLORS[n - 1];
    for (int t = 0; t < 2; ++t) {
      if (tools[t]) setRgb(tools[t]->child("sign").get(), curColor);
    }
    return;
  }
}

void ColorGame::onToolClick(rt::PointerEvent& e) {
  if (isDestroyed) return;
  for (int n = 1; n <= 3; ++n) {
    auto& tool = tools[n - 1];
    if (!tool || tool.get() != e.currentTarget()) continue;
    if (n == type) return;
    // Must come before `type` changes, since it takes the glow and the growth off the tool that
    // was chosen until now.
    highlight(type, false);
    type = n;
    rt::Tween::killTweensOf(tool);
    rt::Tween::to(tool, kToolGrowMs, {{"scaleX", kChosenToolScale}, {"scaleY", kChosenToolScale}},
                  {.ease = rt::Ease::backOut(kToolOvershoot)});
    highlight(n, true);
    return;
  }
}

void ColorGame::onDone() {
  if (isDestroyed) return;
  auto& sound = SoundCtrller::getInstance();
  sound.showFxNow(FX_CLICK);
  if (btnDone) {
    // A second press ends the running pulse first, so two sequences never drive the button's scale
    // together.
    rt::Tween::killTweensOf(btnDone);
    rt::Tween::sequence(btnDone)
        .to(kDonePulseMs, {{"scaleX", kDonePulseScale}, {"scaleY", kDonePulseScale}})
        .to(kDonePulseMs, {{"scaleX", 1}, {"scaleY", 1}});
  }
  if (!isComplete) {
    dispatchEvent(rt::Event(QUIT));
    return;
  }
  // These two pictures don't complete here: taskComplete waits for the closing line to end, in
  // onClosingLineEnd.
  if (curIdx == kUnicorn || curIdx == kPeacock) {
    bool unicorn = curIdx == kUnicorn;
    DailyTaskController::getInstance().checkTask(unicorn ? DailyTaskController::TASK_COLOR_THE_UNICORN
                                                          : DailyTaskController::TASK_COLOR_PEACOCK);
    sound.showFxNow(unicorn ? FX_ITS_A_UNICORN : FX_ITS_A_PEACOCK, 1, rt::slot(&ColorGame::onClosingLineEnd, this));
    return;
  }
  taskComplete();
}

void ColorGame::onClosingLineEnd() {
  if (isDestroyed) return;
  taskComplete();
}

void ColorGame::destroy() {
  // The stroke is closed while `cleanup` is still open, because endStroke takes its listeners off
  // through it.
  endStroke();
  cleanup.close();
  SubGame::destroy();
}
