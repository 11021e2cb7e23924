#pragma once
#include <string>

// Sound aliases: six spoken words play another sound of the library ("FX_CARD_PEANUT" plays "FX_PEANUT_1").
class Constant {
 public:
  // The sound id actually played for a requested id: its alias, else the id itself.
  static std::string getSoudId(const std::string& id);
};
