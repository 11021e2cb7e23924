#pragma once
#include "runtime/display/DisplayObject.h"

// Joining and leaving the shell's pop-up layer (popupContainer of GameData) for the pages shown over the
// screen. join() adds a page that is in no layer (logged and skipped while the layer does not exist yet);
// leave() takes a page out of whatever layer holds it.
class PopupLayer {
 public:
  static void join(rt::DisplayObject& page);
  static void leave(rt::DisplayObject& page);
};
