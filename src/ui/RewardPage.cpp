/*
 * Awards a won word and lets the child pick a gift box to reveal it. show() records the word,
 * works out three card frames and starts the timeline `ani_`, whose frame scripts then open the
 * boxes to taps and stop the timeline to wait. A tap closes the boxes and jumps to a reveal label,
 * and hide() rewinds for the next win. The page is reused, so show() resets what the last round
 * left behind.
 */
#include "ui/RewardPage.h"

#include "ui/SinglePage.h"

#include "MainApp.h"
#include "MouseTouch.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/CollectionPage.h"
#include "ui/PopupLayer.h"
#include "ui/clips/CardReveal.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kBoxPrefix = "g";
constexpr const char* kRevealLabels[RewardPage::kBoxes] = {CardReveal::LEFT, CardReveal::MIDDLE, CardReveal::RIGHT};
}  // namespace

std::shared_ptr<RewardPage> RewardPage::getInstance() {
  registerClass();  // the reveal clips too
  return singlePage<RewardPage>(SYMBOL);
}

void RewardPage::registerClass() {
  rt::ClassRegistry::instance().addOnce<RewardPage>(SYMBOL);
  CardReveal::registerClasses();
}

RewardPage::RewardPage() {
  setName(SYMBOL);
  ani_ = std::dynamic_pointer_cast<rt::MovieClip>(child(ANI));
  if (!ani_) {
    ani_ = std::make_shared<rt::MovieClip>();  // reported by child(); an empty timeline keeps the page safe
    return;
  }
  ani_->stop();
  ani_->addFrameScript(kBoxesLiveFrame, rt::slot(&RewardPage::onBoxesLive, this));
  ani_->addFrameScript(kBoxesWaitFrame, rt::slot(&RewardPage::onBoxesWait, this));
}

// An index past the end or an unknown word gives 0, so show() still runs through with a short
// list.
int RewardPage::frameOf(const std::vector<std::string>& words, size_t i) {
  if (i >= words.size()) {
    logWarning("RewardPage", "show: fewer than three words, missing word", i + 1);
    return 0;
  }
  int frame = GameData::WORDS.frameOf(words[i]);
  if (frame == 0) logWarning("RewardPage", "show: no card for the word", words[i]);
  return frame;
}

void RewardPage::show(const std::vector<std::string>& words) {
  if (words.empty()) {
    logWarning(this, "show: no words to award");
    return;
  }
  // Joining comes before the dispatch, because a bubbling event climbs through the parents the
  // page has at that moment.
  PopupLayer::join(*this);
  dispatchEvent(rt::Event(MainApp::HIDE_BACK_BUTTON, true));
  GameData::onWordGot(words[0]);
  if (GameData::indexVo) CollectionPage::getInstance(GameData::indexVo->type())->updateCard();
  curIdx = frameOf(words, 0);
  otherIdx1 = frameOf(words, 1);
  otherIdx2 = frameOf(words, 2);
  giftIdx = 0;
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  listenToBoxes(false);
  ani_->gotoAndPlay(1);
}

void RewardPage::hide() {
  listenToBoxes(false);
  ani_->gotoAndStop(1);
  PopupLayer::leave(*this);
}

void RewardPage::onBoxesLive() {
  SoundCtrller::getInstance().showFxNow(FX_CHOOSE_GIFT_BOX);
  listenToBoxes(true);
}

void RewardPage::onBoxesWait() { ani_->stop(); }

// Adding and removing pass the same slot, so the listener can be found again. Boxes are looked up
// by name on each call, and one missing from the current frame is skipped.
void RewardPage::listenToBoxes(bool on) {
  for (int i = 1; i <= kBoxes; ++i) {
    auto box = ani_->getChildByName(kBoxPrefix + std::to_string(i));
    if (!box) continue;
    if (on) {
      MouseTouch::addEventListener(*box, rt::PointerEvent::CLICK, rt::slot(&RewardPage::onBoxTap, this));
    } else {
      MouseTouch::removeEventListener(*box, rt::PointerEvent::CLICK, rt::slot(&RewardPage::onBoxTap, this));
    }
  }
}

void RewardPage::onBoxTap(rt::Event& e) {
  SoundCtrller::getInstance().stopFx(FX_CHOOSE_GIFT_BOX);
  listenToBoxes(false);
  auto* box = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  // The number follows the one-letter prefix: "g2" gives 2 and label index 1, while a bare "g"
  // gives 0 and falls to index 2.
  std::string name = box ? box->name() : "";
  giftIdx = name.size() > 1 ? std::atoi(name.c_str() + 1) : 0;
  int pick = (giftIdx >= 1 && giftIdx <= kBoxes) ? giftIdx : kBoxes;  // any other box reveals "right"
  ani_->gotoAndStop(kRevealLabels[pick - 1]);
}
