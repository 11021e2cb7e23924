#pragma once
#include <string>
#include <vector>

#include "runtime/events/Slot.h"

// A word is spoken by the sound id "FX_CARD_" + the word in capitals, each space written "_" ("Ice cream" ->
// "FX_CARD_ICE_CREAM"); the same id stops it. Sounds go through SoundCtrller, played at once.
class SpokenWord {
 public:
  static std::string id(const std::string& word);
  // The word as sound ids spell it: capitals, each space "_" (the part of the id after "FX_CARD_").
  static std::string key(const std::string& word);
  // `onComplete` runs when the word has been said (not when it is stopped or cut by a new play of it).
  static void say(const std::string& word, rt::Slot onComplete = {});
  static void stop(const std::string& word);
  // Stops every word of a game's table (a game that speaks its words does so when it closes).
  static void stopAll(const std::vector<std::string>& words);
};
