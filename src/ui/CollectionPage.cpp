/*
 * Shows the owned words of one part as cards on a ring that can be turned. build() seats and links
 * the cards; a drag then turns them directly, while a release, a tap or updateCard() sets
 * moveAngle_ and moveSpeed_, which onTick() works off until nothing is left. Both ways go through
 * turn(), which keeps list_ sorted from the farthest card to the nearest, so its last entry is the
 * front card. show() and onClose() slide the page in and out.
 */
#include "ui/CollectionPage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "LogApp.h"
#include "MainApp.h"
#include "MouseTouch.h"
#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "ui/MoneyView.h"
#include "ui/PopupLayer.h"
#include "ui/SelectHooks.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kAnimalType = "animal";
constexpr const char* kCardPrefix = "FX_CARD_";

// The ring in its running order (each card's nextItem is the next row; after item6 comes item8): the clip
// number, its start angle, and its number offset from the front card's.
struct Seat {
  int clip;
  double angle;
  int offset;
};
// Seats lie π/4 apart, starting at the seam behind; neighbours differ by one in number except
// where clip 6 meets clip 8.
constexpr Seat kSeats[CollectionPage::kCards] = {
    {8, kPi / 2, -4}, {7, 3 * kPi / 4, -3}, {5, -kPi, -2}, {3, -3 * kPi / 4, -1},
    {1, -kPi / 2, 0}, {2, -kPi / 4, 1},     {4, 0, 2},     {6, kPi / 4, 3},
};

// The number of the card in front: 1 for up to one owned word, 2 for two to four, 3 from five on.
int frontNumber(int owned) { return owned <= 1 ? 1 : owned <= 4 ? 2 : 3; }

std::shared_ptr<IIndexVo> partFor(const std::string& type) {
  // Every type other than "animal" gets the food part.
  if (type == kAnimalType) return AnimalIndexVo::getInstance();
  return FoodIndexVo::getInstance();
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

}  // namespace

std::shared_ptr<CollectionPage> CollectionPage::getInstance(const std::string& type) {
  static std::shared_ptr<CollectionPage> page;
  static std::string lastType;
  // Only the latest page is kept: asking for animal, food and animal again builds three pages.
  if (!page || type != lastType) page = make(partFor(type), type);
  lastType = type;
  return page;
}

std::shared_ptr<CollectionPage> CollectionPage::make(std::shared_ptr<IIndexVo> part, const std::string& type) {
  registerClass();
  auto page = rt::ClassRegistry::instance().create<CollectionPage>(SYMBOL);
  if (!page) page = std::make_shared<CollectionPage>();  // reported as asset misses
  page->build(std::move(part), type);
  return page;
}

void CollectionPage::registerClass() { rt::ClassRegistry::instance().addOnce<CollectionPage>(SYMBOL); }

CollectionPage::CollectionPage() {
  setName(SYMBOL);
  // Each of these children may be null, so later uses test them.
  itemsView_ = child<rt::DisplayContainer>("items");
  progressBar_ = child<rt::MovieClip>("progressBar");
  txt_ = child<rt::TextField>("txt");
}

CollectedCardItem* CollectionPage::card(int n) const {
  // Clip numbers start at 1 while cards_ starts at 0; a number out of range gives null.
  return n >= 1 && n <= static_cast<int>(cards_.size()) ? cards_[n - 1].get() : nullptr;
}

void CollectionPage::build(std::shared_ptr<IIndexVo> part, const std::string& type) {
  part_ = std::move(part);
  type_ = type;
  if (progressBar_) progressBar_->gotoAndStop(1);
  const int total = part_ ? part_->totalWords() : 0;
  const int front = frontNumber(part_ ? static_cast<int>(part_->getOwnedWords().size()) : 0);
  cards_.clear();
  // All cards are created first, in clip order, so that the next loop can link neighbours by clip
  // number.
  for (int n = 1; n <= kCards; ++n) {
    auto view = itemsView_ ? itemsView_->child<rt::MovieClip>("item" + std::to_string(n)) : nullptr;
    cards_.push_back(std::make_unique<CollectedCardItem>(view, part_));
  }
  for (int i = 0; i < kCards; ++i) {
    CollectedCardItem* c = card(kSeats[i].clip);
    c->nextItem = card(kSeats[(i + 1) % kCards].clip);
    c->prevItem = card(kSeats[(i + kCards - 1) % kCards].clip);
    int idx = front + kSeats[i].offset;
    // The remainder of a negative number is negative in C++, so total is added before the second
    // one. With front 1, offset -4 and total 20, -3 becomes 17.
    if (total > 0) idx = ((idx - 1) % total + total) % total + 1;
    c->idx = idx;
    c->renderView();
    c->setAngle(kSeats[i].angle);
  }
  list_.clear();
  // list_ only borrows the cards that cards_ owns, so both must be refilled together.
  for (auto& c : cards_) list_.push_back(c.get());
  std::stable_sort(list_.begin(), list_.end(), [](const CollectedCardItem* a, const CollectedCardItem* b) {
    return a->distanceFromFront() > b->distanceFromFront();
  });
  MouseTouch::addEventListener(*this, rt::PointerEvent::MOUSE_DOWN, rt::slot(&CollectionPage::onDown, this));
}

// ---- turning

void CollectionPage::turn(double t) {
  for (CollectedCardItem* c : list_) c->move(t);
  sortAndStack();
}

void CollectionPage::sortAndStack() {
  // The stable sort leaves cards at equal distances in their former order.
  std::stable_sort(list_.begin(), list_.end(), [](const CollectedCardItem* a, const CollectedCardItem* b) {
    return a->distanceFromFront() > b->distanceFromFront();
  });
  if (!itemsView_) return;
  int index = 0;
  for (CollectedCardItem* c : list_) {
    // The farthest card gets index 0 and is drawn lowest. index grows only for cards actually
    // placed, so the indices have no gaps.
    if (c->view && c->view->parent() == itemsView_.get()) itemsView_->setChildIndex(c->view.get(), index++);
  }
}

void CollectionPage::startTurning() {
  if (ticking_) return;
  ticking_ = true;
  Ticker::getInstance().addListener(rt::slot(&CollectionPage::onTick, this));
}

void CollectionPage::stopTurning() {
  if (!ticking_) return;
  ticking_ = false;
  Ticker::getInstance().removeListener(rt::slot(&CollectionPage::onTick, this));
}

void CollectionPage::onTick(const nlohmann::json& payload) {
  double step = tickerDt(payload) * moveSpeed_;
  // Clips the last step to the angle left, so the ring does not overshoot: with 0.1 left, a step
  // of 0.15 becomes 0.1 and turning stops. This needs moveSpeed_ and moveAngle_ to have the same
  // sign.
  if (moveSpeed_ > 0) step = std::min(step, moveAngle_);
  if (moveSpeed_ < 0) step = std::max(step, moveAngle_);
  if (step != 0) turn(step);
  moveAngle_ -= step;
  if ((moveSpeed_ >= 0 && moveAngle_ <= 0) || (moveSpeed_ < 0 && moveAngle_ >= 0)) {
    moveAngle_ = 0;
    stopTurning();
  }
}

// ---- touch

void CollectionPage::listenToStage(bool on) {
  // The stage is remembered, so the listeners come off the one they were put on even if the page
  // has left it since. Removing first also keeps a second press from doubling them.
  if (auto old = dragStage_.lock()) {
    MouseTouch::removeEventListener(*old, rt::PointerEvent::MOUSE_MOVE, rt::slot(&CollectionPage::onMove, this));
    MouseTouch::removeEventListener(*old, rt::PointerEvent::MOUSE_UP, rt::slot(&CollectionPage::onUp, this));
  }
  dragStage_.reset();
  if (!on || !stage()) return;
  auto s = std::static_pointer_cast<rt::DisplayObject>(stage()->shared_from_this());
  dragStage_ = s;
  MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_MOVE, rt::slot(&CollectionPage::onMove, this));
  MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&CollectionPage::onUp, this));
}

void CollectionPage::onDown(rt::PointerEvent& e) {
  touchedPt_ = lastPt_ = globalToLocal(MouseTouch::stagePoint(e));
  stopTurning();
  // The latest finger takes over: moves and releases of an earlier one no longer match touchedId_.
  touchedId_ = MouseTouch::touchId(e);
  listenToStage(true);
}

void CollectionPage::onMove(rt::PointerEvent& e) {
  if (MouseTouch::touchId(e) != touchedId_) return;
  const rt::Point pt = globalToLocal(MouseTouch::stagePoint(e));
  const double dx = pt.x - lastPt_.x;
  lastPt_ = pt;
  // A drag of kDragPerQuarterTurn in page coordinates turns the ring by π/2, two seats.
  turn(dx / kDragPerQuarterTurn * kPi / 2);
}

void CollectionPage::onUp(rt::PointerEvent& e) {
  if (MouseTouch::touchId(e) != touchedId_) return;
  const rt::Point pt = globalToLocal(MouseTouch::stagePoint(e));
  // By default the nearest card settles in front: from an angle of -π/2 - 0.2 it has +0.2 left to
  // go.
  if (!list_.empty()) moveAngle_ = -kPi / 2 - list_.back()->angle;
  if (std::hypot(pt.x - touchedPt_.x, pt.y - touchedPt_.y) <= kTapDistance) {
    // Runs from the front card backwards, so where cards overlap the uppermost one takes the tap.
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
      CollectedCardItem* c = *it;
      if (!c->view || !c->view->getBounds(this).contains(pt.x, pt.y)) continue;
      moveAngle_ = -kPi / 2 - c->angle;
      // A card showing its back has an empty word; it still turns to the front, but silently.
      if (!c->word.empty()) SoundCtrller::getInstance().showFxNow(kCardPrefix + upper(c->word));
      break;
    }
  }
  // With nothing left to turn the speed is negative; the first tick then clips the step to 0 and
  // stops.
  moveSpeed_ = moveAngle_ > 0 ? kTurnSpeed : -kTurnSpeed;
  touchedId_ = -1;
  listenToStage(false);
  startTurning();
}

// ---- opening and closing

void CollectionPage::show() {
  LogApp::getInstance().logEvent(EVENT);
  // The opening is logged even when the page is already up, but nothing else is repeated.
  if (parent()) return;
  PopupLayer::join(*this);
  const int owned = part_ ? static_cast<int>(part_->getOwnedWords().size()) : 0;
  const int total = part_ ? part_->totalWords() : 0;
  if (txt_) txt_->setText(std::to_string(owned) + "/" + std::to_string(total));
  if (progressBar_) {
    // Rounds to the nearest percent: 7 of 26 gives 27. Frames count from 1, so 0 percent also
    // shows frame 1.
    const int percent = total > 0 ? static_cast<int>(std::floor(owned * 100.0 / total + 0.5)) : 0;
    progressBar_->gotoAndStop(std::max(percent, 1));
  }
  const auto& fit = ScreenSolution::getInstance();
  // Measured on the first opening only. The fit's scale and offset must be set beforehand, because
  // the viewport is asked for in the page's own coordinates.
  if (!viewport_) {
    setScale(fit.scale);
    setPosition(fit.xOffset, fit.yOffset);
    viewport_ = fit.getViewport(*this);
    setScrollRect(viewport_);
  }
  setVisible(true);
  // Starts one viewport height lower, scaled to the parent's units: a height of 640 at scale 1.5
  // gives y = 960.
  setPosition(0, viewport_->height * fit.scale);
  rt::Tween::to(this, kSlideMs, {{"y", 0}}, {.onComplete = rt::slot(&CollectionPage::onSlidUp, this)});
}

void CollectionPage::onSlidUp() { dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true)); }

void CollectionPage::onClose() {
  const double height = viewport_ ? viewport_->height * ScreenSolution::getInstance().scale : 0;
  rt::Tween::to(this, kSlideMs, {{"y", height}}, {.onComplete = rt::slot(&CollectionPage::onSlidDown, this)});
}

void CollectionPage::onSlidDown() {
  // Runs after the slide, so the page stays in the popup layer until it has moved down.
  PopupLayer::leave(*this);
  MoneyView::show();
  if (const auto& hud = SelectHooks::instance().setHudVisible) hud(true);
}

// Brings the newest owned word to the front. If a card already carries its number the ring turns
// to that card; otherwise the front card and its neighbours are renumbered where they stand.
void CollectionPage::updateCard() {
  const int n = part_ ? static_cast<int>(part_->getOwnedWords().size()) : 0;
  moveAngle_ = 0;
  if (n < 1 || list_.empty()) return;
  for (CollectedCardItem* c : list_) {
    if (c->idx != n) continue;
    c->renderView();
    moveAngle_ = -kPi / 2 - c->angle;
    // Takes the shorter way round: a card at 3π/4 would need -5π/4, which becomes 3π/4.
    if (moveAngle_ < -kPi) moveAngle_ += 2 * kPi;
    moveSpeed_ = moveAngle_ > 0 ? kTurnSpeed : -kTurnSpeed;
    startTurning();
    return;
  }
  CollectedCardItem* front = list_.back();
  front->idx = n;
  front->renderView();
  CollectedCardItem* back = front;
  CollectedCardItem* ahead = front;
  // Three cards on each side follow the new front number: 9 gives 8, 7, 6 and 10, 11, 12. The
  // eighth card, at the back, gets its number from a neighbour when it crosses the seam.
  for (int k = 1; k <= 3; ++k) {
    back = back->prevItem;
    ahead = ahead->nextItem;
    if (back) back->idx = front->wrap(n - k), back->renderView();
    if (ahead) ahead->idx = front->wrap(n + k), ahead->renderView();
    if (!back || !ahead) break;
  }
}
