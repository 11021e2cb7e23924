/*
 * Deals out variant numbers in random order from a list kept in a store, so that none repeats
 * until the list is used up. The constructor replaces a record with the wrong version or an
 * unusable list; take() removes the front number and refills an emptied list. listFits() comes
 * before each read of the entries, because other owners may write the same record.
 */
#include "abc_food/vo/VariantBag.h"

#include <cmath>
#include <numeric>
#include <set>

#include "log.h"
#include "runtime/app/Random.h"

namespace {

constexpr const char* kVersion = "version";
constexpr const char* kList = "list";

}  // namespace

const VariantBag::Kind VariantBag::EAT{"eat_data", "1", 6};
const VariantBag::Kind VariantBag::PIZZA{"pizza_data", "1", 6};
const VariantBag::Kind VariantBag::HIDE_AND_SEEK{"hide_and_seek_data", "3", 5};
const VariantBag::Kind VariantBag::HARVEST{"harvest_data", "1", 4};
// The version is a number here; the flag lets a stored text "1" pass as well.
const VariantBag::Kind VariantBag::FRUIT{"fruit_data", 1, 6, true};

VariantBag::VariantBag(const Kind& kind) : kind_(kind), store_(rt::Store::open(kind.store)) {
  // Checked first: a record of another version is replaced even if its list would fit.
  if (!versionAccepted(store_->get(kVersion))) {
    reset();
  } else if (!listFits(store_->get(kList))) {
    resetBadList();
  }
}

bool VariantBag::versionAccepted(const nlohmann::json& version) const {
  // JSON keeps 1 and "1" apart, so a kind with the text version "1" refuses the number 1.
  if (version == kind_.version) return true;
  return kind_.textOfNumberAccepted && kind_.version.is_number() && version.is_string() &&
         version.get<std::string>() == kind_.version.dump();
}

bool VariantBag::listFits(const nlohmann::json& list) const {
  // A partly used list is fine, an empty one is not. For a count of 4, [3, 1] fits, while [2, 2],
  // [0], [5] and [1.5] do not.
  if (!list.is_array() || list.empty()) return false;
  std::set<int> seen;
  for (const auto& entry : list) {
    if (!entry.is_number()) return false;
    // Read as a double so that a whole number stored as 3.0 passes too; the other readers do the
    // same.
    double number = entry.get<double>();
    if (number != std::trunc(number) || number < 1 || number > kind_.count) return false;
    if (!seen.insert(static_cast<int>(number)).second) return false;
  }
  return true;
}

std::vector<int> VariantBag::freshOrder() const {
  std::vector<int> order(static_cast<size_t>(kind_.count));
  std::iota(order.begin(), order.end(), 1);
  rt::Random::instance().shuffle(order);
  return order;
}

void VariantBag::reset() {
  store_->clear();
  store_->set(kVersion, kind_.version);
  store_->set(kList, freshOrder());
  store_->flush();
}

void VariantBag::resetBadList() {
  // Logged before reset(), which clears the list being reported.
  logWarning(*this, "store " + store_->name() + " held a list that is no bag, reset", store_->get(kList).dump());
  reset();
}

int VariantBag::take() {
  // Another owner of the record may have changed it since the opening.
  if (!listFits(store_->get(kList))) resetBadList();
  nlohmann::json& list = store_->data()[kList];
  // From [3, 1] this returns 3 and leaves [1]; the next call returns 1 and refills at once, so the
  // stored list does not stay empty. The fresh order may begin with the number just taken.
  int variant = static_cast<int>(list.front().get<double>());
  list.erase(list.begin());
  if (list.empty()) {
    list = freshOrder();
    store_->flush();
  }
  return variant;
}

std::vector<int> VariantBag::remaining() const {
  std::vector<int> out;
  // A list that does not fit yields an empty result; the repair is left to take().
  if (!listFits(store_->get(kList))) return out;
  for (const auto& entry : store_->get(kList)) out.push_back(static_cast<int>(entry.get<double>()));
  return out;
}
