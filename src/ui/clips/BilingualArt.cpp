/*
 * Turns the display language into a frame number: with two frames, lang 3 gives frame 2.
 */
#include "ui/clips/BilingualArt.h"

#include <algorithm>

#include "vo/GameData.h"

BilingualArt::BilingualArt() { addFrameScript(1, rt::slot(&BilingualArt::onFirstFrame, this)); }

void BilingualArt::onFirstFrame() {
  stop();
  // The inner max keeps the upper bound from falling below 1, as clamp requires.
  gotoAndStop(std::clamp(GameData::lang, 1, std::max(1, totalFrames())));
}
