#pragma once
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

// The heads-up layer's WeChat button (symbol "ButtonWechat"): a click opens the WeChat page.
class ButtonWechat : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "ButtonWechat";
  static void registerClass();
  ButtonWechat();

 private:
  void onClick(rt::Event& e);
};
