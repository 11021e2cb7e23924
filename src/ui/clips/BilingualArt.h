#pragma once
#include "runtime/display/MovieClip.h"

// A picture in two languages, frame 1 English and frame 2 Simplified Chinese. Each time its first frame is
// entered it stops and shows the frame of the display language (`lang` of GameData, clamped to its frames).
class BilingualArt : public rt::MovieClip {
 public:
  BilingualArt();

 private:
  void onFirstFrame();
};
