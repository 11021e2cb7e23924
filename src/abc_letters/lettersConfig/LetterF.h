#pragma once
#include "abc_letters/LetterConfig.h"

// F (Flower): the show, then frame 2 plays once; then frame 3 waits with its eleven parts `s1` to `s11` (each
// on its frame 1), and "DemoComplete" is sent. Each tap animates the next part (tap sound, then the word);
// after the eleventh the finale (frame 4) plays, and the flower starts over on frame 3 with every part back on
// its frame 1.
class LetterF : public LetterConfig {
 public:
  static constexpr int kParts = 11;
  static constexpr int PARTS = 3, FINALE = 4;
  LetterF() : LetterConfig(6) {}

  int partCount() const { return count; }

 protected:
  void onAniEnd(int frame) override;
  void clickHanlder() override;

 private:
  void prepareTaps();
  std::shared_ptr<rt::MovieClip> part(int n) const;
  int count = 1;
};
