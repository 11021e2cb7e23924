#pragma once
#include "abc_letters/LetterConfig.h"

// I (Ice cream): the show, the first click effect as a demo, then each tap plays the next effect (3 to 7);
// after 7 the stay frame waits for the tap that starts again at 3. The show is not replayed. A tap plays the
// tap sound, then the word.
class LetterI : public LetterConfig {
 public:
  static constexpr int kLastEffect = 7;
  LetterI() : LetterConfig(9) {}

 protected:
  void onAniEnd(int frame) override;
  void clickHanlder() override;
};
