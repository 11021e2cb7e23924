#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "ui/FitOnStage.h"

// The WeChat page (symbol "WechatInfo" of the main package, with the QR code `wechat`): a full-screen page,
// hidden at creation, over the curtain.
//
// At creation it reads the picture "wechat.png" of the app's assets (the same code, kept only to be saved).
// show() plays "FX_ADD_WECHAT", fits itself to the stage, shows itself and toasts how to save the code.
// A press on the code held longer than SAVE_PRESS_MS saves the picture to the photo album once, with the
// toast "已保存到相册" only when it was saved; a release anywhere ends the press. A press anywhere else on
// the page hides it and stops the sound.
class WechatInfo : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "WechatInfo";
  static constexpr const char* PICTURE = "wechat.png";
  static constexpr const char* FX_ADD_WECHAT = "FX_ADD_WECHAT";
  static constexpr const char* TOAST_HOW = "长按二维码保存到手机相册";
  static constexpr const char* TOAST_SAVED = "已保存到相册";
  static constexpr double SAVE_PRESS_MS = 1500;

  static std::shared_ptr<WechatInfo> getInstance();
  static void registerClass();

  WechatInfo();
  ~WechatInfo() override;

  void show();
  bool hasPicture() const { return !picture_.empty(); }
  // Reads the picture again (tests point the assets elsewhere first).
  void loadPicture();

 private:
  void layout();
  void onCodePress(rt::Event& e);
  void onPagePress(rt::Event& e);
  void onStageRelease(rt::Event& e);
  void onFrame(rt::Event& e);
  void endPress();
  void save();

  std::vector<uint8_t> picture_;
  double pressStartMs_ = -1;
  rt::Stage* pressStage_ = nullptr;
  FitOnStage fit_;
};
