#pragma once
#include "runtime/display/MovieClip.h"

// Decoration that never takes pointer input: each time its first frame is entered it switches input off for
// itself and all its children, so a press on it goes to whatever lies beneath.
class PassiveDecor : public rt::MovieClip {
 public:
  PassiveDecor();

 private:
  void onFirstFrame();
};
