/*
 * Runs the intro through three frame scripts: one opens it to presses, one closes it to them and
 * starts the jingle, and one ends it with an event. listening_ guards both adding the press
 * listener and acting on a press.
 */
#include "ui/clips/QuillmereLoading2_5.h"

#include "MouseTouch.h"
#include "controller/sound/SoundCtrller.h"
#include "vo/GameData.h"

namespace {
constexpr const char* kPress = "mouseDown";
constexpr int kLangChineseTraditional = 3;  // also hears the Chinese jingle
}  // namespace

QuillmereLoading2_5::QuillmereLoading2_5() {
  addFrameScript(kListenFrame, rt::slot(&QuillmereLoading2_5::onListenFrame, this));
  addFrameScript(kJingleFrame, rt::slot(&QuillmereLoading2_5::onJingleFrame, this));
  addFrameScript(kLastFrame, rt::slot(&QuillmereLoading2_5::onLastFrame, this));
}

const char* QuillmereLoading2_5::jingleFor(int lang) {
  // Both Chinese values share one jingle; any other lang, 0 included, gets the English one.
  return lang == GameData::LANG_ZH || lang == kLangChineseTraditional ? SD_QUILLMERE_CN : SD_QUILLMERE_EN;
}

void QuillmereLoading2_5::onListenFrame() {
  if (listening_) return;
  listening_ = true;
  MouseTouch::addEventListener(*this, kPress, rt::slot(&QuillmereLoading2_5::onPress, this));
}

void QuillmereLoading2_5::onPress() {
  // The target is one frame before the jingle, so playing on from it still runs onJingleFrame().
  if (listening_) gotoAndPlay(kSkipFrame);
}

void QuillmereLoading2_5::stopListening() {
  listening_ = false;
  MouseTouch::removeEventListener(*this, kPress, rt::slot(&QuillmereLoading2_5::onPress, this));
}

void QuillmereLoading2_5::onJingleFrame() {
  // Presses end before the sound starts; a later one would jump back and play the jingle twice.
  stopListening();
  SoundCtrller::getInstance().showFxNow(jingleFor(GameData::lang));
}

void QuillmereLoading2_5::onLastFrame() {
  stop();
  dispatchEvent(rt::Event(LOAD_COMPLETED, true));
}
