/*
 * Deals out species from a queue held in a persistent store. take() first repairs a record it
 * cannot use and then draws from it, while remaining() only reads and leaves a bad record as it
 * is.
 */
#include "abc_animals/subgames/fudan/SpeciesRotation.h"

#include <cmath>
#include <set>

#include "log.h"
#include "subgames/RandomOrder.h"

namespace {

constexpr const char* kVersion = "version";
constexpr const char* kIdxs = "idxs";

// Whether a stored "idxs" is a rotation: a list of distinct whole numbers in 1..4 (empty included).
bool fits(const nlohmann::json& idxs) {
  if (!idxs.is_array()) return false;
  std::set<double> seen;
  for (const auto& entry : idxs) {
    if (!entry.is_number()) return false;
    double species = entry.get<double>();
    // 2 and 2.0 both pass, while 2.5, 0 and 5 are refused.
    if (species != std::trunc(species) || species < 1 || species > SpeciesRotation::kSpecies) return false;
    if (!seen.insert(species).second) return false;
  }
  return true;
}

void reset(rt::Store& store) {
  store.clear();
  store.set(kVersion, SpeciesRotation::VERSION);
  store.set(kIdxs, nlohmann::json::array());
  store.flush();
}

}  // namespace

int SpeciesRotation::take() {
  auto store = rt::Store::open(STORE_NAME);
  if (store->get(kVersion) != VERSION) {
    reset(*store);
  } else if (!fits(store->get(kIdxs))) {
    logWarning("SpeciesRotation", "store fudan held idxs that are no rotation, reset", store->get(kIdxs).dump());
    reset(*store);
  }
  // A reference into the store's own data, so the assignment and the erase below change the record
  // itself.
  nlohmann::json& idxs = store->data()[kIdxs];
  if (idxs.empty()) {
    auto order = RandomOrder::shuffled(std::vector<int>{1, 2, 3, 4});
    // If the shuffle gives {3, 1, 4, 2}, this play gets 3 and the next ones get 4, 2 and 1.
    idxs = {order[2], order[3], order[1]};
    return order[0];
  }
  int species = static_cast<int>(idxs.front().get<double>());
  idxs.erase(idxs.begin());
  store->flush();
  return species;
}

std::vector<int> SpeciesRotation::remaining() {
  auto store = rt::Store::open(STORE_NAME);
  std::vector<int> out;
  if (store->get(kVersion) != VERSION || !fits(store->get(kIdxs))) return out;
  for (const auto& entry : store->get(kIdxs)) out.push_back(static_cast<int>(entry.get<double>()));
  return out;
}
