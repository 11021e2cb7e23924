/*
 * Subscribes to its own clicks when constructed and answers each by showing the shared WechatInfo
 * page; registerClass() ties the class to its symbol.
 */
#include "ui/ButtonWechat.h"

#include "MouseTouch.h"
#include "runtime/assets/ClassRegistry.h"
#include "ui/WechatInfo.h"

void ButtonWechat::registerClass() { rt::ClassRegistry::instance().addOnce<ButtonWechat>(SYMBOL); }

ButtonWechat::ButtonWechat() {
  MouseTouch::addEventListener(*this, rt::PointerEvent::CLICK, rt::slot(&ButtonWechat::onClick, this));
}

void ButtonWechat::onClick(rt::Event&) { WechatInfo::getInstance()->show(); }
