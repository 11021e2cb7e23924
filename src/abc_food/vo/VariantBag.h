#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/store/Store.h"

// The variant rotation of a food game: a store {"version", "list"} holding the variant numbers (1..count)
// not played yet in this cycle, in the order they will be played. take() hands out the first; when the
// list runs empty it is refilled at once with a fresh order of all the variants and written. So a child
// meets every variant once before any comes back, across runs (the last of one cycle may be the first of
// the next).
//
// A fresh order is a uniform shuffle from rt::Random (seedable by --seed). On opening, the record is reset
// to {"version": written version, "list": a fresh order} and written at once when its "version" is not
// accepted, or when its "list" is missing, not a list, empty, or holds an entry that is not a whole number
// in 1..count or repeats an earlier one (such a list under a current version is also logged, naming the
// store and what it held). A take alone changes the record only in memory: it is written by
// the next flush (the refill, or the store's write of every changed record at exit). Bags opened on the
// same store within a run share its record, so the rotation goes on from play to play.
class VariantBag {
 public:
  // One game's store: its name, the version it writes, the variant count, and whether the text of a
  // numeric version counts as current too (the fruit tree writes the number 1 and accepts "1").
  struct Kind {
    const char* store;
    nlohmann::json version;
    int count;
    bool textOfNumberAccepted = false;
  };

  // Feed the rabbit: the target food (1 Hamburger, 2 Cola, 3 French Frie, 4 Ice cream, 5 Pie, 6 Sandwich).
  static const Kind EAT;
  // Pizza: the layout, a frame of the pizza clip (1..6).
  static const Kind PIZZA;
  // Find three of a kind: the treat (1 bread, 2 cake, 3 chocolate, 4 candy, 5 donut).
  static const Kind HIDE_AND_SEEK;
  // Harvest: the crop (1 Carrot, 2 Potato, 3 Onion, 4 Peanut).
  static const Kind HARVEST;
  // Fruit tree: the fruit (1 cherry, 2 lemon, 3 peach, 4 pear, 5 apple, 6 tangerine).
  static const Kind FRUIT;

  // Opens the kind's store and makes sure it holds a current bag (reset and written as said above).
  explicit VariantBag(const Kind& kind);

  // This play's variant (1..count), taken off the front; refills and writes an emptied bag.
  int take();
  // The variants still to come in this cycle, in order (never empty).
  std::vector<int> remaining() const;

 private:
  bool versionAccepted(const nlohmann::json& version) const;
  // Whether a stored list is a bag: not empty, whole numbers in 1..count, none twice.
  bool listFits(const nlohmann::json& list) const;
  std::vector<int> freshOrder() const;
  void reset();
  // Logs the store's name and list, then resets.
  void resetBadList();

  Kind kind_;
  std::shared_ptr<rt::Store> store_;
};
