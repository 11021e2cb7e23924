#pragma once
#include <string>
#include <vector>

// One entry of a part's catalogue of carousel games (game number = catalogue position + 1).
struct GameConfig {
  std::string id;                  // the entry's name
  std::string def;                 // the mini-game class the host builds on the loaded clip ("" for none)
  std::string view;                // the game's asset package ("swfs/eat")
  std::vector<std::string> words;  // the words the game awards, in award order
  std::string desc;                // the analytics name
  std::string bg;                  // a music id some entries carry; nothing reads it
};
