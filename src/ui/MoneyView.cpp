/*
 * Shows the balance less the coins whose stars are still on their way. A change of the balance
 * refreshes the text and saves it, while holdBack and land change only held_ and leave the balance
 * alone. land also starts the coin animation, which a countdown in ticker time ends.
 */
#include "ui/MoneyView.h"

#include <algorithm>

#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "core/Ticker.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/SinglePage.h"
#include "vo/GameData.h"

std::shared_ptr<MoneyView> MoneyView::getInstance() { return singlePage<MoneyView>(SYMBOL); }

void MoneyView::registerClass() { rt::ClassRegistry::instance().addOnce<MoneyView>(SYMBOL); }

void MoneyView::show() { getInstance()->setVisible(true); }

void MoneyView::hide() { getInstance()->setVisible(false); }

MoneyView::MoneyView() {
  setName(SYMBOL);
  // It only shows: a tap on it reaches what lies beneath (the back button stands there).
  setMouseEnabled(false);
  setMouseChildren(false);
  txt_ = child<rt::TextField>("txt");
  ani_ = child<rt::MovieClip>("ani");
  if (ani_) {
    ani_->stop();
    ani_->setVisible(false);
  }
  refresh();
  // The slot dies with the counter, so the balance never calls a counter that is gone.
  GameData::money.addListener(rt::slot(&MoneyView::onChange, this));
  fit();
}

void MoneyView::fit() {
  double scale = ScreenSolution::getInstance().scale;
  setScale(scale);
  setPosition(kInset * scale, kInset * scale);
}

// With a balance of 120 and 15 held back the text reads 105; a star that lands 5 makes it 110.
int MoneyView::shownValue() const { return GameData::money.getValue() - held_; }

void MoneyView::refresh() {
  if (txt_) txt_->setText(std::to_string(shownValue()));
}

void MoneyView::onChange() {
  refresh();
  GameData::saveMoney();
}

void MoneyView::holdBack(int coins) {
  held_ += std::max(coins, 0);
  refresh();
}

void MoneyView::land(int coins) {
  // A negative count is taken as 0 and held_ stops at 0, so landing more than was held back cannot
  // show more than the balance.
  held_ = std::max(held_ - std::max(coins, 0), 0);
  refresh();
  showAni();
}

void MoneyView::showAni() {
  if (ani_) {
    ani_->setVisible(true);
    ani_->play();
  }
  countdown_ = kAniMs;
  // A call during the animation only resets the countdown; the listener already added goes on
  // serving it.
  if (!ticking_) {
    ticking_ = true;
    Ticker::getInstance().addListener(rt::slot(&MoneyView::onTick, this));
  }
}

void MoneyView::onTick(const nlohmann::json& payload) {
  countdown_ -= tickerDt(payload);
  if (countdown_ > 0) return;
  ticking_ = false;
  Ticker::getInstance().removeListener(rt::slot(&MoneyView::onTick, this));
  if (ani_) {
    ani_->setVisible(false);
    ani_->stop();
  }
}
