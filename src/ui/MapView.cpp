/*
 * Turns a ring of islands by drags, taps and snaps. Every turn goes through checkRotate, which
 * moves the options and sorts them back to front, so the last element of options_ is the front one
 * that front(), the tap test and the closing sound rely on. A press stops a running snap and hooks
 * the stage for moves and the release. The release unhooks it and starts a snap, which doAdjust
 * carries out tick by tick until the target is reached.
 */
#include "ui/MapView.h"

#include "ui/SinglePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "MouseTouch.h"
#include "controller/MoviesController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "events/ExEvent.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "vo/GameData.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kSymbol = "MapView";
constexpr int kDecorations = 5;  // o1 .. o5

double radians(double degrees) { return degrees * kPi / 180; }
double degrees(double radians) { return radians * 180 / kPi; }

}  // namespace

std::shared_ptr<MapView> MapView::getInstance() { return singlePage<MapView>(kSymbol); }

MapView::MapView() { addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&MapView::onAdded, this)); }

void MapView::onAdded() {
  // The ring is built once; a second setup() would append the same islands to options_ again.
  if (setUp_ || !stage()) return;
  setUp_ = true;
  setup();
}

void MapView::fit() {
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  rt::Rect visible = fit.getViewport(*this);
  if (auto title = child("title")) title->setY((visible.y + kTitleBaseY) / 2);
}

void MapView::setup() {
  for (int i = 1; i <= kDecorations; ++i) {
    if (auto piece = child("o" + std::to_string(i))) {
      piece->setVisible(false);
      decorations_.push_back(piece);
    }
  }
  MouseTouch::addEventListener(*this, rt::PointerEvent::MOUSE_DOWN, rt::slot(&MapView::onDown, this));

  optionView_ = child<rt::DisplayContainer>("optionView");
  if (!optionView_) return;
  const Eclipse ring = eclipse();
  for (const Island& island : ISLANDS) {
    if (auto view = optionView_->child(island.name)) options_.emplace_back(view, island.angleDeg, ring);
  }
  if (auto earth = optionView_->child(EARTH)) options_.emplace_back(earth, 0, ring, true);
  // A turn of 0 is made for the sorting and re-adding, which give the ring its first depth order.
  checkRotate(0);
}

const MapOption* MapView::front() const { return options_.empty() ? nullptr : &options_.back(); }

int MapView::numberOf(const MapOption& option) {
  auto view = option.view();
  if (!view || view->name().size() < 2) return 0;
  const std::string& name = view->name();
  int n = 0;
  // The whole rest of the name must be a number: "c4" gives 4, while "earth" fails at its second
  // letter and gives 0.
  auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

void MapView::checkRotate(double delta) {
  for (auto& option : options_) option.move(delta);
  // The sort is stable so that options of equal factor keep their order and do not swap places
  // from one call to the next.
  std::stable_sort(options_.begin(), options_.end(),
                   [](const MapOption& a, const MapOption& b) { return a.factor() < b.factor(); });
  if (!optionView_) return;
  // The views go back in sorted order, the front one last and so on top. A child of optionView
  // that is no option is not put back.
  optionView_->removeChildren();
  for (const auto& option : options_) {
    if (auto view = option.view()) optionView_->addChild(view);
  }
}

void MapView::listenStage(bool on) {
  if (on) {
    std::shared_ptr<rt::Stage> s = GameData::stage;
    if (!s && stage()) s = std::static_pointer_cast<rt::Stage>(stage()->shared_from_this());
    if (!s) return;
    MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_MOVE, rt::slot(&MapView::onMove, this));
    MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&MapView::onStop, this));
    // The hooked stage is remembered, so that the release unhooks this very one even when the map
    // has left it in the meantime.
    listenStage_ = s;
    return;
  }
  if (auto s = listenStage_.lock()) {
    MouseTouch::removeEventListener(*s, rt::PointerEvent::MOUSE_MOVE, rt::slot(&MapView::onMove, this));
    MouseTouch::removeEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&MapView::onStop, this));
  }
  listenStage_.reset();
}

void MapView::onDown(rt::PointerEvent& e) {
  if (!stage()) return;
  rt::Point p = globalToLocal(MouseTouch::stagePoint(e));
  if (p.y < kTopStrip) return;
  touchedInfo = {MouseTouch::touchId(e), p, p, 0};
  stopAdjust();
  listenStage(true);
}

void MapView::onMove(rt::PointerEvent& e) {
  if (MouseTouch::touchId(e) != touchedInfo.id) return;
  rt::Point p = globalToLocal(MouseTouch::stagePoint(e));
  // dx runs from the previous move, as pt.x follows the pointer, while angles sums the turn of the
  // whole drag. A drag of 350 px to the right turns the ring by -350 / 700 x 60 = -30 degrees.
  const double dx = p.x - touchedInfo.pt.x;
  for (auto& piece : decorations_) piece->setX(piece->x() + dx);
  const double turn = radians(-dx / kDragPxPerTurn * kDragTurnDeg);
  checkRotate(turn);
  touchedInfo.angles += turn;
  touchedInfo.pt.x = p.x;
}

void MapView::onStop(rt::PointerEvent& e) {
  if (MouseTouch::touchId(e) != touchedInfo.id) return;
  listenStage(false);
  if (!stage() || !front()) return;
  const MapOption& first = *front();
  // The front of the ring is at 90 degrees: a front island left at 70 degrees needs a turn of +20.
  double target = kPi / 2 - first.angle();
  if (std::abs(touchedInfo.angles) < radians(kTapDeg)) {
    target = -touchedInfo.angles;
    auto frontView = first.view();
    if (frontView && frontView->hitTestPoint(e.stageX, e.stageY)) {
      goGame(numberOf(first));
    } else if (const MapOption* tapped = islandAt(e.stageX, e.stageY)) {
      // The target is measured from the island's present angle, so the tiny drag needs no undoing
      // of its own. An island at -126 degrees gives 216, which is over 180 and becomes -144, the
      // shorter way round.
      target = kPi / 2 - tapped->angle();
      if (target > kPi) target -= 2 * kPi;
      log(this, tapped->view()->name(), degrees(target));
    }
  }
  startAdjust(target);
}

const MapOption* MapView::islandAt(double stageX, double stageY) const {
  // Ends before the last element, the front option, which onStop has tested already.
  for (size_t i = 0; i + 1 < options_.size(); ++i) {
    const MapOption& option = options_[i];
    auto view = option.view();
    if (!option.isStatic() && view && view->hitTestPoint(stageX, stageY)) return &option;
  }
  return nullptr;
}

void MapView::startAdjust(double target) {
  // A target of 0 gets the negative speed; the first tick then passes it at once and ends the snap
  // with a step of 0, so the closing sound still plays.
  autoAdjust = {0, target, target > 0 ? kSnapSpeed : -kSnapSpeed};
  snapping_ = true;
  Ticker::getInstance().addListener(rt::slot(&MapView::doAdjust, this));
}

void MapView::stopAdjust() {
  snapping_ = false;
  Ticker::getInstance().removeListener(rt::slot(&MapView::doAdjust, this));
}

void MapView::doAdjust(nlohmann::json&) {
  // A tick that still arrives after stopAdjust must not turn the ring.
  if (!snapping_) return;
  double step = autoAdjust.speed;
  const double next = autoAdjust.cur + step;
  const bool done = autoAdjust.speed > 0 ? next > autoAdjust.value : next < autoAdjust.value;
  // The last step is cut to land on the target exactly: for 0.2 rad the steps are 0.09, 0.09 and
  // 0.02.
  if (done) step = autoAdjust.value - autoAdjust.cur;
  autoAdjust.cur += step;
  checkRotate(step);
  if (!done) return;
  stopAdjust();
  const int n = front() ? numberOf(*front()) : 0;
  auto word = WORDS.find(n);
  if (n != kSilent && word != WORDS.end()) SoundCtrller::getInstance().showFxNow("FX_MAP_" + word->second);
}

void MapView::goGame(int n) {
  if (n == kMovies) {
    // Until the catalogue has loaded, this does nothing and the island only says its name.
    MoviesController::getInstance().show();
    return;
  }
  if (n == kNoEntry) return;
  ExEvent event(GO_PART, true);
  event._data = {{"idx", n}};
  dispatchEvent(event);
}
