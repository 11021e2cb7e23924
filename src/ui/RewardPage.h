#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

// The gift-box reward after a win: one instance (symbol "RewardPage" of the main package, with the gift-box
// timeline `ani` holding the boxes g1, g2, g3 and the labels "left", "middle", "right"), reused for every win.
//
// show(words) takes [won word, two others]: it joins the pop-up layer, sends the bubbling "HideBackButton",
// records the won word as owned in the current part (stored at once) and brings it to the front of
// the part's card collection, takes the three words' card frames
// from the shared table (WORDS of GameData; an unknown word is logged and gets frame 0), fits the page to the
// stage and plays `ani` from frame 1. From frame 56 "FX_CHOOSE_GIFT_BOX" plays and the boxes take one tap;
// frame 86 stops `ani`. The tapped box only chooses the reveal: box 1 goes to "left", box 2 to "middle",
// box 3 to "right", where a reveal clip shows the three cards. hide() sends `ani` back to frame 1, stopped,
// and leaves the layer.
class RewardPage : public rt::MovieClip {
 public:
  static constexpr const char* SYMBOL = "RewardPage";
  static constexpr const char* ANI = "ani";
  static constexpr const char* FX_CHOOSE_GIFT_BOX = "FX_CHOOSE_GIFT_BOX";
  static constexpr int kBoxesLiveFrame = 56;
  static constexpr int kBoxesWaitFrame = 86;
  static constexpr int kBoxes = 3;

  static std::shared_ptr<RewardPage> getInstance();
  static void registerClass();

  RewardPage();

  void show(const std::vector<std::string>& words);
  void hide();

  int curIdx = 0;     // card frame of the won word
  int otherIdx1 = 0;  // card frames of the two other words
  int otherIdx2 = 0;
  int giftIdx = 0;    // the box chosen, 1 to 3

  const std::shared_ptr<rt::MovieClip>& ani() const { return ani_; }

 private:
  void onBoxesLive();
  void onBoxesWait();
  void onBoxTap(rt::Event& e);
  void listenToBoxes(bool on);
  static int frameOf(const std::vector<std::string>& words, size_t i);

  std::shared_ptr<rt::MovieClip> ani_;
};
