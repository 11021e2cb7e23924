#pragma once
#include "abc_letters/LetterConfig.h"

// The reward cycle of M and N: after the show, click effect 3 plays as a demo; each tap then plays the
// other of the two effects (3 and 4 alternate). There is no stay frame. A tap plays the tap sound, then the
// word.
class AlternatingCycle : public LetterConfig {
 public:
  explicit AlternatingCycle(int letterNumber) : LetterConfig(letterNumber) {}

 protected:
  void onAniEnd(int frame) override;
  void clickHanlder() override;
};
