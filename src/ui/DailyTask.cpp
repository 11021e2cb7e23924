/*
 * Shows today's tasks in up to three slots and pays for the finished ones. show() fills the slots
 * from DailyTaskController and records each task's idx in slotIdx_; a star tap finds its slot,
 * asks the controller to pay that idx and flies one star to the coin counter. The counter holds
 * the coins back until the star arrives. The instance is reused, so each show() first clears the
 * tap listeners of the last one.
 */
#include "ui/DailyTask.h"

#include "MainApp.h"
#include "MouseTouch.h"
#include "controller/DailyTaskController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/DailyLogin.h"
#include "ui/MoneyView.h"
#include "ui/SinglePage.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kFxReward = "FX_DAILY_TASK_REWARD";
constexpr const char* kSlotPrefix = "task";
constexpr const char* kDesc = "desc";
constexpr const char* kView = "view";
constexpr const char* kStatus = "status";
constexpr const char* kStar = "star";
constexpr const char* kStarFace = "stars";
}  // namespace

std::shared_ptr<DailyTask> DailyTask::getInstance() { return singlePage<DailyTask>(SYMBOL); }

void DailyTask::registerClass() { rt::ClassRegistry::instance().addOnce<DailyTask>(SYMBOL); }

DailyTask::DailyTask() {
  setName(SYMBOL);
  btnClose_ = child("btnClose");
  if (btnClose_) MouseTouch::addEventListener(*btnClose_, rt::PointerEvent::CLICK, rt::slot(&DailyTask::onCloseTap, this));
}

std::shared_ptr<rt::MovieClip> DailyTask::slot(int n) const { return child<rt::MovieClip>(kSlotPrefix + std::to_string(n)); }

void DailyTask::listenToStatus(rt::MovieClip& status, bool on) {
  if (on) {
    MouseTouch::addEventListener(status, rt::PointerEvent::CLICK, rt::slot(&DailyTask::onStarTap, this));
  } else {
    MouseTouch::removeEventListener(status, rt::PointerEvent::CLICK, rt::slot(&DailyTask::onStarTap, this));
  }
}

void DailyTask::show() {
  if (parent()) return;
  if (!GameData::topContainer) {
    log(this, "no top layer to show on");
    return;
  }
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  GameData::topContainer->addChild(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
  const auto tasks = DailyTaskController::getInstance().getTaskInfo();
  for (int n = 1; n <= kSlots; ++n) {
    auto s = slot(n);
    // Recorded even when the slot's art is missing, and 0 when there is no task. With two tasks
    // the third entry is 0 and the third slot is hidden.
    slotIdx_[n - 1] = n <= static_cast<int>(tasks.size()) ? tasks[n - 1].idx : 0;
    if (!s) continue;
    auto status = s->child<rt::MovieClip>(kStatus);
    // A star left uncollected at the last closing still has its listener; it is dropped here and
    // added again below only for a task that is done and unpaid.
    if (status) listenToStatus(*status, false);
    s->setVisible(slotIdx_[n - 1] != 0);
    if (slotIdx_[n - 1] == 0) continue;
    const DailyTaskVo& task = tasks[n - 1];
    if (auto desc = s->child<rt::MovieClip>(kDesc)) desc->gotoAndStop(task.idx);
    if (auto view = s->child<rt::MovieClip>(kView)) view->gotoAndStop(task.idx);
    if (!status) continue;
    status->gotoAndStop(task.complete ? kDoneFrame : kOpenFrame);
    if (!task.complete) continue;
    // The star belongs to the done frame, so it is looked up after the status clip has moved
    // there.
    if (auto star = status->child(kStar)) star->setVisible(!task.rewarded);
    if (!task.rewarded) listenToStatus(*status, true);
  }
}

void DailyTask::onStarTap(rt::Event& e) {
  auto* status = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!status || !status->parent()) return;
  int n = 0;
  for (int i = 1; i <= kSlots; ++i) {
    // The tapped clip is the status inside a slot, so its parent identifies the slot; n stays 0
    // when no slot matches and the tap is ignored.
    if (slot(i).get() == status->parent()) n = i;
  }
  if (n == 0) return;
  // Taken off before the payment, so a repeated tap does not reach doReward.
  listenToStatus(*status, false);
  const int coins = DailyTaskController::getInstance().doReward(slotIdx_[n - 1]);
  if (coins <= 0) return;  // not a done task of today, or paid already
  SoundCtrller::getInstance().showFxNow(kFxReward);
  auto star = status->child(kStar);
  // The start point goes through global coordinates because the star sits inside nested clips
  // while the flyer is a child of the page. Without a star clip the flight starts from the status
  // clip's own place.
  rt::Point from = status->parent()->localToGlobal({status->x(), status->y()});
  if (star) {
    star->setVisible(false);
    from = status->localToGlobal({star->x(), star->y()});
  }
  from = globalToLocal(from);
  // The stored balance already includes the coins; the counter hides them until land() is called
  // with the same amount at the end of the flight.
  MoneyView::getInstance()->holdBack(coins);

  auto flyer = rt::ClassRegistry::instance().create<rt::MovieClip>(DailyLogin::STAR_SYMBOL);
  if (!flyer) flyer = std::make_shared<rt::MovieClip>();  // reported as an asset miss
  if (auto face = flyer->child<rt::MovieClip>(kStarFace)) face->gotoAndStop(DailyLogin::kSmallStarFrame);
  flyer->setPosition(from.x, from.y);
  addChild(flyer);
  rt::Point target = ScreenSolution::getInstance().getTopLeft(*this);
  // The callback holds the flyer weakly, so it does not keep the clip alive. The coins land even
  // if the clip is gone, otherwise the counter would go on holding them back.
  std::weak_ptr<rt::MovieClip> weakFlyer = flyer;
  rt::Tween::to(flyer, kFlyMs, {{"x", target.x + kCounterInset}, {"y", target.y + kCounterInset}},
                {.onComplete = rt::Slot::of([this, weakFlyer, coins](const rt::Slot::Payload&) {
                   if (auto f = weakFlyer.lock()) removeChild(f);
                   MoneyView::getInstance()->land(coins);
                 }, this)});
}

void DailyTask::onCloseTap() {
  SoundCtrller::getInstance().showFxNow(MainApp::FX_CLICK);
  // The block of 1 s outlasts the pulse of 2 * 300 = 600 ms, so another tap cannot start a second
  // closing while the first one runs.
  MouseTouch::hookTouch(*this, kHookSeconds);
  // Without a button there is nothing to pulse, so the page closes at once.
  if (!btnClose_) return onClosed();
  rt::Tween::killTweensOf(btnClose_);
  rt::Tween::sequence(btnClose_)
      .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}})
      .call(rt::slot(&DailyTask::onClosed, this));
}

void DailyTask::onClosed() {
  // Does nothing when the page has already left its layer.
  if (auto layer = parent()) layer->removeChild(this);
}
