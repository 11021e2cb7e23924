/*
 * Shows the seven login tiles and pays out today's reward. show() redraws every tile from the
 * streak and arms today's tile; a tap claims the day, holds the coins back from the counter and
 * hands them to launchStars. From then on the ticker drives stars_, and each arriving star
 * releases its worth through MoneyView. The page is a single reused instance, so show() has to
 * undo what an earlier showing left on the tiles.
 */
#include "ui/DailyLogin.h"

#include <cmath>

#include "MainApp.h"
#include "MouseTouch.h"
#include "controller/DailyLoginController.h"
#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/MoneyView.h"
#include "ui/SinglePage.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kFxReward = "FX_DAILY_LOGIN_REWARD";
constexpr const char* kTilePrefix = "day";
constexpr const char* kDayPicture = "v";
constexpr const char* kTick = "hookView";
constexpr const char* kStarFace = "stars";
constexpr int kClaimableFrame = 1, kWaitingFrame = 2;
}  // namespace

std::shared_ptr<DailyLogin> DailyLogin::getInstance() { return singlePage<DailyLogin>(SYMBOL); }

void DailyLogin::registerClass() { rt::ClassRegistry::instance().addOnce<DailyLogin>(SYMBOL); }

std::vector<int> DailyLogin::splitStars(int coins) {
  std::vector<int> worths;
  if (coins <= 0) return worths;
  const int tens = coins / kBigStarWorth, units = coins % kBigStarWorth;
  // 27 coins give two stars of 10 and 7 units. As 7 is above 5, q = 7 / 5 = 1, the first small
  // star takes 7 - 4 * 1 = 3 and four stars of 1 follow: 10, 10, 3, 1, 1, 1, 1.
  worths.assign(tens, kBigStarWorth);
  if (units <= kMaxSmallStars) {
    worths.insert(worths.end(), units, 1);
  } else {
    const int q = units / kMaxSmallStars;
    worths.push_back(units - (kMaxSmallStars - 1) * q);
    worths.insert(worths.end(), kMaxSmallStars - 1, q);
  }
  return worths;
}

DailyLogin::DailyLogin() {
  setName(SYMBOL);
  btnClose_ = child("btnClose");
  lights_ = child("lights");
  if (btnClose_) MouseTouch::addEventListener(*btnClose_, rt::PointerEvent::CLICK, rt::slot(&DailyLogin::onClose, this));
}

std::shared_ptr<rt::MovieClip> DailyLogin::tile(int day) const {
  return child<rt::MovieClip>(kTilePrefix + std::to_string(day));
}

void DailyLogin::show(const std::shared_ptr<DailyLoginController>& streak) {
  if (parent()) return;
  if (!GameData::topContainer) {
    log(this, "no top layer to show on");
    return;
  }
  // Held weakly, so the page does not keep the controller alive; a tap after it has gone finds no
  // streak and claims nothing.
  streak_ = streak;
  GameData::topContainer->addChild(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  // Without a streak both numbers are 0, so every tile falls to the waiting branch and the glow is
  // hidden.
  const int rewarded = streak ? streak->rewarded() : 0, today = streak ? streak->rewardId() : 0;
  for (int day = 1; day <= DailyLoginController::kDays; ++day) {
    auto t = tile(day);
    if (!t) continue;
    // Today's tile stays on this frame, and onTodayTap claims nothing unless it finds the tile
    // there.
    t->gotoAndStop(kClaimableFrame);
    auto picture = t->child<rt::MovieClip>(kDayPicture);
    if (picture) picture->gotoAndStop(day);
    auto tick = t->child(kTick);
    if (tick) tick->setVisible(false);
    // A page closed without a claim leaves its listener on that day's tile. It is taken off before
    // the states are drawn, so that a tile which is no longer today's cannot be tapped.
    MouseTouch::removeEventListener(*t, rt::PointerEvent::CLICK, rt::slot(&DailyLogin::onTodayTap, this));
    if (day <= rewarded) {
      if (tick) tick->setScale(1), tick->setVisible(true);
      t->gotoAndStop(t->totalFrames());
      t->setScale(kClaimedScale);
    } else if (day == today) {
      if (lights_) lights_->setPosition(t->x(), t->y());
      MouseTouch::addEventListener(*t, rt::PointerEvent::CLICK, rt::slot(&DailyLogin::onTodayTap, this));
      t->setScale(kTodayScale);
    } else {
      if (tick) tick->setScale(kClaimedScale);
      t->gotoAndStop(kWaitingFrame);
      t->setScale(1);
    }
  }
  if (lights_) lights_->setVisible(today > 0);
}

void DailyLogin::onTodayTap() {
  SoundCtrller::getInstance().showFxNow(MainApp::FX_CLICK);
  auto streak = streak_.lock();
  auto t = streak ? tile(streak->rewardId()) : nullptr;
  if (!t) return;
  // The listener goes before anything is paid, so a second tap cannot claim again while the tile
  // animates.
  MouseTouch::removeEventListener(*t, rt::PointerEvent::CLICK, rt::slot(&DailyLogin::onTodayTap, this));
  if (t->currentFrame() != kClaimableFrame) return;
  if (lights_) lights_->setVisible(false);
  t->play();
  const int coins = streak->onRewarded();
  // The claim has already put the coins in the stored balance, so the counter holds back the same
  // amount until the stars land. The worths from splitStars add up to it, so the landings release
  // it in full.
  MoneyView::getInstance()->holdBack(coins);
  SoundCtrller::getInstance().showFxNow(kFxReward);
  launchStars(coins, {t->x(), t->y()});
}

void DailyLogin::launchStars(int coins, rt::Point from) {
  // Start and target are both in the page's own coordinates, since the stars are added as its
  // children.
  rt::Point target = ScreenSolution::getInstance().getTopLeft(*this);
  target = {target.x + kCounterInset, target.y + kCounterInset};
  const double dx = target.x - from.x, dy = target.y - from.y;
  const double distance = std::hypot(dx, dy);
  // A zero distance would divide by zero, so the direction becomes 0, 0; such a star lands on its
  // first flying tick.
  const rt::Point direction = distance > 0 ? rt::Point{dx / distance, dy / distance} : rt::Point{0, 0};
  int i = 0;
  for (int worth : splitStars(coins)) {
    Star star;
    star.worth = worth;
    star.view = rt::ClassRegistry::instance().create<rt::MovieClip>(STAR_SYMBOL);
    if (!star.view) star.view = std::make_shared<rt::MovieClip>();  // reported as an asset miss
    if (auto face = star.view->child<rt::MovieClip>(kStarFace)) {
      face->gotoAndStop(worth == kBigStarWorth ? kBigStarFrame : kSmallStarFrame);
    }
    // Waits run 0, 200, 400 ms and so on. Even the first star joins the page on a tick, not here.
    star.wait = i++ * kStarGapMs;
    star.position = from;
    star.direction = direction;
    star.remaining = distance;
    stars_.push_back(std::move(star));
  }
  // One ticker listener serves all stars; a launch while others are still in flight just extends
  // stars_.
  if (!ticking_ && !stars_.empty()) {
    ticking_ = true;
    Ticker::getInstance().addListener(rt::slot(&DailyLogin::onTick, this));
  }
}

void DailyLogin::onTick(const nlohmann::json& payload) {
  const double dt = tickerDt(payload);
  // Goes from the back, so erasing a star shifts only entries already visited.
  for (size_t i = stars_.size(); i-- > 0;) {
    Star& star = stars_[i];
    if (!star.flying) {
      star.wait -= dt;
      if (star.wait <= 0) {
        star.flying = true;
        star.view->setPosition(star.position.x, star.position.y);
        addChild(star.view);
      }
      // A star that has just been placed starts moving on the next tick.
      continue;
    }
    // Speed grows first and the step uses the new speed: with ticks of 16 ms the speeds are 0.032
    // and 0.064 px/ms, the steps 0.512 and 1.024 px.
    star.speed += kStarAcceleration * dt;
    const double step = star.speed * dt;
    star.position = {star.position.x + star.direction.x * step, star.position.y + star.direction.y * step};
    star.view->setPosition(star.position.x, star.position.y);
    star.remaining -= step;
    if (star.remaining <= 0) {
      removeChild(star.view);
      // The worth is copied out because star refers into stars_ and is no longer valid once the
      // entry is erased.
      const int worth = star.worth;
      stars_.erase(stars_.begin() + static_cast<long>(i));
      MoneyView::getInstance()->land(worth);
    }
  }
  if (stars_.empty()) {
    // Clearing the flag along with the listener lets the next launchStars subscribe again.
    ticking_ = false;
    Ticker::getInstance().removeListener(rt::slot(&DailyLogin::onTick, this));
  }
}

// Detaches the page and leaves stars_ and the ticker listener alone, so coins held back still
// reach the counter after closing.
void DailyLogin::onClose() {
  if (auto layer = parent()) layer->removeChild(this);
}
