#pragma once
#include <memory>
#include <vector>

#include "runtime/store/Store.h"

// The egg-hatching game's species rotation, kept in the store "fudan" as {"version": "1", "idxs": the species
// (1..4) still to come in this rotation, in playing order}. take() gives this play's species:
// - a record without "version" "1" is reset to {"version": "1", "idxs": []} and written at once; so is one
//   whose "idxs" is not a list of distinct whole numbers in 1..4 (logged, naming what it held), so bad stored
//   data starts a new rotation instead of a species the art does not have;
// - with "idxs" empty, the species are shuffled into S: this play takes S[0] and "idxs" becomes
//   [S[2], S[3], S[1]], changed in memory only (written with the store's next write, at the latest at exit);
// - otherwise this play takes the first entry, which is removed, and the store is written at once.
// So four plays in a row show each species once, and the fifth starts a new rotation.
class SpeciesRotation {
 public:
  static constexpr const char* STORE_NAME = "fudan";
  static constexpr const char* VERSION = "1";
  static constexpr int kSpecies = 4;

  // This play's species (1..4); advances the rotation.
  static int take();
  // The species still to come, as stored (empty when the record holds no valid rotation).
  static std::vector<int> remaining();
};
