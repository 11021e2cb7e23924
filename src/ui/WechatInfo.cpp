/*
 * Times a long press with frame events and saves a picture held in memory to the photo album.
 * onCodePress() notes the start time and adds the frame and stage listeners, onFrame() compares
 * the elapsed time, and endPress() undoes it all on release, on a page press or once the time is
 * reached. pressStartMs_ is the shared state, with -1 meaning that no press is running. The
 * constructor loads the picture, so a save reads no file.
 */
#include "ui/WechatInfo.h"

#include <fstream>
#include <iterator>

#include "MouseTouch.h"
#include "ane/AirGDT/AirGDT.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/app/Clock.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/display/Stage.h"
#include "runtime/system/PhotoAlbum.h"
#include "runtime/system/System.h"
#include "ui/SinglePage.h"

namespace {
constexpr const char* kCode = "wechat";
constexpr const char* kAlbumName = "wechat";
}  // namespace

std::shared_ptr<WechatInfo> WechatInfo::getInstance() { return singlePage<WechatInfo>(SYMBOL); }

void WechatInfo::registerClass() { rt::ClassRegistry::instance().addOnce<WechatInfo>(SYMBOL); }

// The callback captures this; as the last member, fit_ is built after the other fields and
// destroyed before them.
WechatInfo::WechatInfo() : fit_(*this, [this] { layout(); }) {
  setName(SYMBOL);
  setVisible(false);
  if (auto code = getChildByName(kCode))
    MouseTouch::addEventListener(*code, rt::PointerEvent::MOUSE_DOWN, rt::slot(&WechatInfo::onCodePress, this));
  MouseTouch::addEventListener(*this, rt::PointerEvent::MOUSE_DOWN, rt::slot(&WechatInfo::onPagePress, this));
  loadPicture();
}

WechatInfo::~WechatInfo() = default;

void WechatInfo::loadPicture() {
  picture_.clear();
  auto file = rt::PackageLoader::root() / PICTURE;
  std::ifstream in(file, std::ios::binary);
  if (in) picture_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that did not open leaves the stream failed without end-of-file; the picture then stays
  // empty and save() returns early.
  if (!in.good() && !in.eof()) picture_.clear();
  if (picture_.empty()) log(*this, "error", "cannot read " + file.string());
}

void WechatInfo::show() {
  SoundCtrller::getInstance().showFxNow(FX_ADD_WECHAT);
  layout();
  setVisible(true);
  if (AirGDT::isSupported()) AirGDT::getInstance()->makeToast(TOAST_HOW);
}

void WechatInfo::layout() {
  const auto& fit = ScreenSolution::getInstance();
  setScaleX(fit.scale);
  setScaleY(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
}

void WechatInfo::onCodePress(rt::Event& e) {
  // Keeps the press from bubbling to onPagePress(), which would hide the page and end the press at
  // once.
  e.stopPropagation();
  // Clears a press whose release never arrived, so the timing starts afresh.
  endPress();
  pressStartMs_ = rt::Clock::current().exact();
  addEventListener(rt::Event::ENTER_FRAME, rt::slot(&WechatInfo::onFrame, this));
  if (auto* s = stage())
    MouseTouch::addEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&WechatInfo::onStageRelease, this));
}

void WechatInfo::onPagePress(rt::Event&) {
  if (!visible()) return;
  endPress();
  setVisible(false);
  SoundCtrller::getInstance().stopFx(FX_ADD_WECHAT);
}

void WechatInfo::onStageRelease(rt::Event&) { endPress(); }

void WechatInfo::onFrame(rt::Event&) {
  if (pressStartMs_ < 0) return;
  // Exactly 1500 ms is still too short; the first frame past that saves.
  if (rt::Clock::current().exact() - pressStartMs_ <= SAVE_PRESS_MS) return;
  // Ending the press before saving removes the frame listener, so one long hold saves once.
  endPress();
  save();
}

void WechatInfo::endPress() {
  pressStartMs_ = -1;
  removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&WechatInfo::onFrame, this));
  if (auto* s = stage())
    MouseTouch::removeEventListener(*s, rt::PointerEvent::MOUSE_UP, rt::slot(&WechatInfo::onStageRelease, this));
}

void WechatInfo::save() {
  if (picture_.empty() || rt::PhotoAlbum::folder().empty()) return;
  auto saved = rt::System::saveToPhotoAlbum(picture_, kAlbumName);
  if (!saved.ok) {
    log(*this, "the code was not saved", saved.error);
    return;
  }
  log(*this, "saved", saved.path);
  if (AirGDT::isSupported()) AirGDT::getInstance()->makeToast(TOAST_SAVED);
}
