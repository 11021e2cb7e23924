/*
 * Switches pointer input off from a script on frame 1.
 */
#include "ui/clips/PassiveDecor.h"

PassiveDecor::PassiveDecor() { addFrameScript(1, rt::slot(&PassiveDecor::onFirstFrame, this)); }

void PassiveDecor::onFirstFrame() {
  setMouseEnabled(false);
  setMouseChildren(false);
}
