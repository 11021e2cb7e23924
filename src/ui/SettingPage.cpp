/*
 * Runs a drop-down menu whose state is open_ and whose visible part follows top_. Presses on the
 * gear toggle it, while presses on its buttons act and then close it. Both open() and close()
 * restart the two tweens and switch the stage listener, so that listener is wanted only while the
 * menu is open.
 */
#include "ui/SettingPage.h"

#include "MouseTouch.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "ui/DailyTask.h"

namespace {
constexpr const char* kGear = "btn";
constexpr const char* kView = "view";
constexpr const char* kHome = "btnHome";
constexpr const char* kTask = "btnDailyTask";
constexpr const char* kClick = "FX_CLICK";
constexpr double kFrameSeconds = 1.0 / 60;
// Weak, so that this global does not keep the page alive; getInstance() gives null once the page
// is gone.
std::weak_ptr<SettingPage> gPlaced;
}  // namespace

std::shared_ptr<SettingPage> SettingPage::getInstance() { return gPlaced.lock(); }

void SettingPage::registerClass() { rt::ClassRegistry::instance().addOnce<SettingPage>(SYMBOL); }

SettingPage::SettingPage() {
  if (auto gear = getChildByName(kGear))
    MouseTouch::addEventListener(*gear, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SettingPage::onGearPress, this));
  if (auto view = std::dynamic_pointer_cast<rt::DisplayContainer>(getChildByName(kView))) {
    if (auto home = view->getChildByName(kHome))
      MouseTouch::addEventListener(*home, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SettingPage::onHomePress, this));
    if (auto task = view->getChildByName(kTask))
      MouseTouch::addEventListener(*task, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SettingPage::onTaskPress, this));
  }
  setTop(CLOSED_TOP);
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&SettingPage::onAdded, this));
}

// Done here and not in the constructor, because shared_from_this() works only once a shared_ptr
// owns the object.
void SettingPage::onAdded() { gPlaced = std::static_pointer_cast<SettingPage>(shared_from_this()); }

SettingPage::~SettingPage() {
  // The window tween calls setTop on this object, so it must not outlive it.
  gearTween_.kill();
  windowTween_.kill();
}

void SettingPage::setTop(double s) {
  top_ = s;
  // The window's top and height change together, so its lower edge stays at CLOSED_TOP: s = 100
  // shows the strip from 100 to 279, which is 179 high, and s = 279 shows nothing.
  if (auto view = getChildByName(kView)) view->setScrollRect(rt::Rect{0, s, WINDOW_WIDTH, CLOSED_TOP - s});
}

void SettingPage::onGearPress(rt::Event& e) {
  // open() adds a stage listener during this very press; if the press travelled on to the stage,
  // it could close the menu again at once.
  e.stopPropagation();
  if (auto gear = getChildByName(kGear)) MouseTouch::hookTouch(*gear, kFrameSeconds);
  SoundCtrller::getInstance().showFxNow(kClick);
  if (open_) close();
  else open();
}

void SettingPage::open() {
  open_ = true;
  if (auto gear = getChildByName(kGear)) {
    gear->setRotation(0);
    gearTween_ = rt::Tween::to(gear, OPEN_MS, {{"rotation", 360}});
  }
  // Starts from the present top_, not from CLOSED_TOP, so a press in the middle of closing turns
  // the drop-down round without a jump.
  windowTween_ = rt::Tween::value(top_, 0, OPEN_MS, rt::slot(&SettingPage::setTop, this));
  watchStage(true);
}

void SettingPage::close() {
  open_ = false;
  if (auto gear = getChildByName(kGear)) {
    gear->setRotation(359);
    gearTween_ = rt::Tween::to(gear, OPEN_MS, {{"rotation", 0}});
  }
  windowTween_ = rt::Tween::value(top_, CLOSED_TOP, OPEN_MS, rt::slot(&SettingPage::setTop, this));
  watchStage(false);
}

void SettingPage::watchStage(bool on) {
  auto* s = stage();
  // The watching_ test keeps repeated calls from adding the listener twice. Off the stage nothing
  // changes, not even watching_.
  if (!s || on == watching_) return;
  watching_ = on;
  if (on) MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SettingPage::onStagePress, this));
  else MouseTouch::removeEventListener(*s, rt::PointerEvent::MOUSE_DOWN, rt::slot(&SettingPage::onStagePress, this));
}

void SettingPage::onStagePress(rt::Event&) {
  if (open_) close();
}

void SettingPage::onHomePress(rt::Event& e) {
  // Keeps the press from the stage listener, which would otherwise close the menu as well.
  e.stopPropagation();
  SoundCtrller::getInstance().showFxNow(kClick);
  log(*this, "btnHome");
  rt::Event goMap("GoMap", true);
  dispatchEvent(goMap);
  close();
}

void SettingPage::onTaskPress(rt::Event& e) {
  e.stopPropagation();
  SoundCtrller::getInstance().showFxNow(kClick);
  log(*this, "btnDailyTask");
  DailyTask::getInstance()->show();
  close();
}
