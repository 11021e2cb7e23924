#pragma once
#include <memory>

#include "runtime/display/MovieClip.h"

class RewardPage;

// A card reveal of the gift-box timeline: a clip with the cards card1 (the won word), card2 and card3 of the
// shared word-card art. It keeps no state: on its frames it reads the card frames from the reward page (the
// parent of its parent `ani`). Each time it is placed it plays from frame 1: at `cardFrame` card1 shows the
// won card, at `othersFrame` card2 and card3 the other two; at `soundFrame` "FX_GOT_CARD" plays; from
// `listenFrame` a tap anywhere on the clip stops the sound, hides the reward page and goes back (the carousel
// refreshes when the game host is closed, else the host's tryComplete runs first); at `stopFrame` it stops.
class CardReveal : public rt::MovieClip {
 public:
  static constexpr const char* LEFT = "left";
  static constexpr const char* MIDDLE = "middle";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* FX_GOT_CARD = "FX_GOT_CARD";

  struct Frames {
    int cardFrame, othersFrame, soundFrame, listenFrame, stopFrame;
  };

  // Links CardRevealLeft, CardRevealMiddle and CardRevealRight to their symbols (once).
  static void registerClasses();

  explicit CardReveal(const Frames& frames);
  ~CardReveal() override;

 private:
  void showWonCard();
  void showOtherCards();
  void playSound();
  void listen();
  void onTap();
  void setCard(const char* name, int frame);
  RewardPage* page() const;

  bool listening_ = false;
};
