#pragma once
#include <vector>

#include "abc_letters/LetterConfig.h"

// G (Gift): the default cycle, with a gift box in one of four colours on every click effect: the effect's
// child `gift` shows the frame taken from the end of `orders`, a shuffled list of 1 to 4 refilled (and
// shuffled again) when it runs empty, so four effects in a row never show a gift twice. The effect ends on
// the stay frame before "DemoComplete" is sent; a tap plays the tap sound, then the word, and starts an
// effect only from the stay frame.
class LetterG : public LetterConfig {
 public:
  static constexpr int kGifts = 4;
  static constexpr const char* GIFT = "gift";
  LetterG();

  const std::vector<int>& giftOrder() const { return orders; }

 protected:
  void onAniEnd(int frame) override;
  void clickHanlder() override;

 private:
  void playGift();
  void refill();
  std::vector<int> orders;
};
