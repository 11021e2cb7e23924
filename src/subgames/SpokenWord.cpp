/*
 * Builds a word's sound id and plays or stops that id through SoundCtrller. Both go through id(),
 * so a word spoken as "cat" can be stopped as "Cat".
 */
#include "subgames/SpokenWord.h"

#include <cctype>

#include "controller/sound/SoundCtrller.h"

std::string SpokenWord::key(const std::string& word) {
  std::string key;
  // toupper() is undefined for negative values, hence the unsigned char.
  for (char c : word) key += c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

std::string SpokenWord::id(const std::string& word) { return "FX_CARD_" + key(word); }

void SpokenWord::say(const std::string& word, rt::Slot onComplete) {
  SoundCtrller::getInstance().showFxNow(id(word), 1, std::move(onComplete));
}

void SpokenWord::stop(const std::string& word) { SoundCtrller::getInstance().stopFx(id(word)); }

void SpokenWord::stopAll(const std::vector<std::string>& words) {
  for (const auto& word : words) stop(word);
}
