/*
 * Sets up the heads-up layer: the constructor pins its buttons to the design frame, wires the home
 * and more-apps taps and adds an empty promotion layer. The layer stays invisible until setAsGame
 * picks a mode. Joining the stage subscribes it to ScreenSolution, whose notifications run layout
 * to reposition the promotion layer.
 */
#include "ui/CrossPromo.h"

#include "MouseTouch.h"
#include "controller/ExternalResManager.h"
#include "controller/ScreenSolution.h"
#include "log.h"
#include "runtime/system/System.h"
#include "ui/SinglePage.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kHome = "btnHome";
constexpr const char* kWechat = "wechat";
constexpr const char* kSetting = "btnSetting";
constexpr const char* kMore = "btnMore";
constexpr double kDesignRight = 1920, kDesignBottom = 1080;
}  // namespace

std::shared_ptr<CrossPromo> CrossPromo::getInstance() { return singlePage<CrossPromo>(SYMBOL); }

void CrossPromo::registerClass() { rt::ClassRegistry::instance().addOnce<CrossPromo>(SYMBOL); }

CrossPromo::CrossPromo() {
  setName(SYMBOL);
  setVisible(false);
  pin(kHome, kDesignRight, 0);
  pin(kWechat, kDesignRight, 0);
  pin(kSetting, kDesignRight, 0);
  pin(kMore, 0, kDesignBottom);
  for (const char* hidden : {kHome, kSetting, kMore}) {
    if (auto button = getChildByName(hidden)) button->setVisible(false);
  }
  if (auto wechat = getChildByName(kWechat)) wechat->setVisible(GameData::lang == GameData::LANG_ZH);
  if (auto home = getChildByName(kHome))
    MouseTouch::addEventListener(*home, rt::PointerEvent::CLICK, rt::slot(&CrossPromo::onHomeTap, this));
  if (auto more = getChildByName(kMore))
    MouseTouch::addEventListener(*more, rt::PointerEvent::CLICK, rt::slot(&CrossPromo::onMoreTap, this));
  // The promotion layer is created before the stage listener is added, because onAdded leads to
  // layout, which uses promoLayer_ without a null check.
  promoLayer_ = std::make_shared<rt::DisplayContainer>();
  promoLayer_->setName("promoLayer");
  addChild(promoLayer_);
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&CrossPromo::onAdded, this));
}

// Pins a child to the design frame's corner line (x from `anchorX`, y from `anchorY`) at the fit's scale.
void CrossPromo::pin(const char* name, double anchorX, double anchorY) {
  auto target = getChildByName(name);
  if (!target) return;
  // pins_ owns the AutoResize, so it lives as long as this layer and not just for this call. A
  // child missing from the art gets no pin.
  auto resize = std::make_unique<AutoResize>(target);
  resize->setXPolicy(AutoResize::TYPE_RELATIVE, anchorX);
  resize->setYPolicy(AutoResize::TYPE_RELATIVE, anchorY);
  pins_.push_back(std::move(resize));
}

// Runs on every joining of the stage. The flag keeps the ScreenSolution listener from being
// registered twice, while layout still runs each time to pick up the current offset.
void CrossPromo::onAdded() {
  if (!listening_) ScreenSolution::getInstance().addListener(rt::slot(&CrossPromo::layout, this));
  listening_ = true;
  layout();
}

void CrossPromo::layout() { promoLayer_->setY(ScreenSolution::getInstance().yPlaceHolder); }

// The language is read again here, so a change of language reaches the WeChat button at the next
// call.
void CrossPromo::setAsGame(bool inGame) {
  inGame_ = inGame;
  setVisible(true);
  promoLayer_->setVisible(!inGame);
  if (auto wechat = getChildByName(kWechat)) wechat->setVisible(!inGame && GameData::lang == GameData::LANG_ZH);
}

void CrossPromo::onHomeTap(rt::Event&) {
  rt::Event goMap("GoMap", true);
  dispatchEvent(goMap);
}

// The desktop has no web view: the maker's more-apps page opens in the system browser, the way its links
// would leave it.
void CrossPromo::onMoreTap(rt::Event&) {
  std::string url = ExternalResManager::getInstance().moreAppsUrl();
  // An empty address is not passed to openUrl; it takes the same log line as a failed opening.
  if (url.empty() || !rt::System::openUrl(url)) log(*this, "cannot open the more-apps page", url);
}
