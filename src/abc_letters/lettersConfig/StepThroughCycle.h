#pragma once
#include "abc_letters/LetterConfig.h"

// The reward cycle of C and J: after the show, the first click effect plays as a demo; then each tap plays
// the next effect (3, 4, ... up to `lastEffect`), and after the last one the show plays again and the stay
// frame waits for the tap that starts again at 3. The cycle remembers that its demo has played, also across
// a replay: the show then leads straight to the stay frame, and "DemoComplete" follows the first tap's
// animation. A tap plays the tap sound, then the word.
class StepThroughCycle : public LetterConfig {
 public:
  StepThroughCycle(int letterNumber, int lastEffect, bool stopClickAtEnd)
      : LetterConfig(letterNumber), lastEffect_(lastEffect), stopClickAtEnd_(stopClickAtEnd) {}

 protected:
  void onAniEnd(int frame) override;
  void clickHanlder() override;

 private:
  int lastEffect_;
  bool stopClickAtEnd_;  // J stops its tap sound whenever a stepped animation ends
  bool isDemoComplete_ = false;
};
