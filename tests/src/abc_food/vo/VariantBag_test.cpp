/*
 * Runs variant bags against stores the fixture can seed and reread, and checks the order of takes
 * and what is written when. A bag holds an order of 1..N; take() hands out its front, and the take
 * that empties it also refills it and writes the refill. Tests seed a record, build a VariantBag
 * on it and set remaining() against reread(), which tells the bag's own state from the written
 * one. Bags of one kind share their store's rotation, so a new bag goes on where the last one
 * stopped.
 */
#include "abc_food/vo/VariantBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "log.h"
#include "runtime/app/Random.h"
#include "tests/src/vo/StoreFixture.h"

using nlohmann::json;

namespace {

constexpr uint32_t kSeed = 7;

// One comparison with 1..count covers a missing, doubled or out-of-range entry and a wrong length:
// {2, 1, 2} with count 3 sorts to {1, 2, 2}, not {1, 2, 3}. The list is taken by value because
// sorting destroys its order.
bool isOrderOfAll(std::vector<int> list, int count) {
  std::vector<int> all(static_cast<size_t>(count));
  std::iota(all.begin(), all.end(), 1);
  std::sort(list.begin(), list.end());
  return list == all;
}

}  // namespace

class VariantBagTest : public StoreFixture {
 protected:
  std::vector<int> storedList(const char* store) { return reread(store)["list"].get<std::vector<int>>(); }
};

TEST_F(VariantBagTest, FirstOpenWritesAShuffleFromTheAppsRandomSource) {
  std::vector<int> expected{1, 2, 3, 4, 5, 6};
  // Seeding twice with one value makes the bag's constructor draw the same numbers as the shuffle
  // above. Any other draw between the second seed and the construction would change the order.
  rt::Random::instance().seed(kSeed);
  rt::Random::instance().shuffle(expected);
  rt::Random::instance().seed(kSeed);
  VariantBag bag(VariantBag::EAT);
  EXPECT_EQ(bag.remaining(), expected);
  EXPECT_EQ(reread("eat_data"), json({{"version", "1"}, {"list", expected}}));
}

TEST_F(VariantBagTest, EveryVariantComesOnceBeforeAnyRepeats) {
  for (const VariantBag::Kind* kind :
       {&VariantBag::EAT, &VariantBag::PIZZA, &VariantBag::HIDE_AND_SEEK, &VariantBag::HARVEST, &VariantBag::FRUIT}) {
    SCOPED_TRACE(kind->store);
    VariantBag bag(*kind);
    // The bag is not rebuilt between cycles, so the second and third run on refills. With N = 6
    // they are takes 7 to 12 and 13 to 18.
    for (int cycle = 0; cycle < 3; ++cycle) {
      std::vector<int> played;
      for (int i = 0; i < kind->count; ++i) played.push_back(bag.take());
      EXPECT_TRUE(isOrderOfAll(played, kind->count)) << "cycle " << cycle;
      EXPECT_EQ(bag.remaining().size(), static_cast<size_t>(kind->count)) << "refilled, never empty";
    }
  }
}

TEST_F(VariantBagTest, BagsOfOneStoreShareTheRotationAndTheRefillIsWrittenAtOnce) {
  seed("pizza_data", {{"version", "1"}, {"list", {3, 1, 2, 6, 5, 4}}});
  // Each temporary bag is gone at the end of its statement, so the next can learn only from the
  // store that 3 was taken.
  EXPECT_EQ(VariantBag(VariantBag::PIZZA).take(), 3);
  EXPECT_EQ(VariantBag(VariantBag::PIZZA).take(), 1) << "a second play in the run, nothing written between";
  // This bag starts with {2, 6, 5, 4}; three takes leave {4}, and the fourth empties the list and
  // triggers the refill.
  VariantBag bag(VariantBag::PIZZA);
  for (int want : {2, 6, 5}) EXPECT_EQ(bag.take(), want);
  EXPECT_EQ(bag.remaining(), std::vector<int>{4});
  EXPECT_EQ(bag.take(), 4);
  std::vector<int> refill = bag.remaining();
  EXPECT_TRUE(isOrderOfAll(refill, 6));
  EXPECT_EQ(storedList("pizza_data"), refill) << "the refill is in the database";
  EXPECT_EQ(VariantBag(VariantBag::PIZZA).take(), refill.front()) << "the next run starts the new cycle";
}

TEST_F(VariantBagTest, ATakeAloneWaitsForTheNextWrite) {
  seed("harvest_data", {{"version", "1"}, {"list", {2, 4, 1, 3}}});
  VariantBag bag(VariantBag::HARVEST);
  EXPECT_EQ(bag.take(), 2);
  // Opening the store by name again reaches the state the bag changed, so dirty() shows that the
  // take is still unwritten.
  EXPECT_TRUE(rt::Store::open("harvest_data")->dirty());
  ASSERT_TRUE(rt::Store::flushAll());
  EXPECT_EQ(storedList("harvest_data"), (std::vector<int>{4, 1, 3})) << "written with the exit's flush";
}

// A record is kept only under an accepted version with a list that is a bag of 1..N; anything else is reset
// to the written version and a fresh order, and written at once.
TEST_F(VariantBagTest, RecordThatIsNoCurrentBagIsResetAndWritten) {
  struct Case {
    const char* name;
    const VariantBag::Kind& kind;
    json record;
    // True when the record must survive as it is, even with a partly used list such as {4, 1}.
    bool kept;
  };
  // A valid, partly used list for each kind it is paired with, so in those rows the version alone
  // decides.
  const json two = {2, 3};
  const Case cases[] = {
      {"current", VariantBag::EAT, {{"version", "1"}, {"list", {4, 1}}}, true},
      {"other version", VariantBag::EAT, {{"version", "2"}, {"list", two}}, false},
      {"version as a number", VariantBag::EAT, {{"version", 1}, {"list", two}}, false},
      {"no version", VariantBag::EAT, {{"list", two}}, false},
      {"an older find build, 1", VariantBag::HIDE_AND_SEEK, {{"version", "1"}, {"list", two}}, false},
      {"an older find build, 2", VariantBag::HIDE_AND_SEEK, {{"version", "2"}, {"list", two}}, false},
      {"find current", VariantBag::HIDE_AND_SEEK, {{"version", "3"}, {"list", {5, 4}}}, true},
      {"fruit as the number 1", VariantBag::FRUIT, {{"version", 1}, {"list", two}}, true},
      {"fruit as the text 1", VariantBag::FRUIT, {{"version", "1"}, {"list", two}}, true},
      {"fruit as the number 2", VariantBag::FRUIT, {{"version", 2}, {"list", two}}, false},
      {"fruit as the text 01", VariantBag::FRUIT, {{"version", "01"}, {"list", two}}, false},
      {"empty list", VariantBag::EAT, {{"version", "1"}, {"list", json::array()}}, false},
      {"no list", VariantBag::EAT, {{"version", "1"}}, false},
      {"list a text", VariantBag::EAT, {{"version", "1"}, {"list", "1,2"}}, false},
      {"entry above N", VariantBag::HARVEST, {{"version", "1"}, {"list", {1, 5}}}, false},
      {"entry 0", VariantBag::EAT, {{"version", "1"}, {"list", {0, 2}}}, false},
      {"entry negative", VariantBag::EAT, {{"version", "1"}, {"list", {2, -1}}}, false},
      {"entry a text", VariantBag::EAT, {{"version", "1"}, {"list", {2, "3"}}}, false},
      {"entry a fraction", VariantBag::EAT, {{"version", "1"}, {"list", {2.5}}}, false},
      {"entry twice", VariantBag::EAT, {{"version", "1"}, {"list", {2, 2}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed(c.kind.store, c.record);
    // Created after the seeding and before the bag, so it catches what the constructor logs while
    // it checks the record.
    LogCapture logged;
    VariantBag bag(c.kind);
    if (c.kept) {
      EXPECT_EQ(json(bag.remaining()), c.record["list"]);
      // A kept record must not cause a write of its own.
      EXPECT_FALSE(rt::Store::open(c.kind.store)->dirty());
      continue;
    }
    EXPECT_TRUE(isOrderOfAll(bag.remaining(), c.kind.count));
    json stored = reread(c.kind.store);
    EXPECT_EQ(stored["version"], c.kind.version);
    EXPECT_EQ(stored["version"].is_string(), c.kind.version.is_string()) << "the fruit tree writes a number";
    EXPECT_EQ(stored["list"], json(bag.remaining()));
    // Only a record with the written version and a bad list must be logged: EAT with "1" and {2,
    // 2} is, EAT with "2" is not. A missing version reads as null here and so matches no kind.
    if (c.record.value("version", json()) == c.kind.version) {
      EXPECT_TRUE(logged.contains(c.kind.store)) << "a broken list is named in the log";
    }
  }
}

TEST_F(VariantBagTest, ListBrokenDuringTheRunIsResetBeforeTheTake) {
  VariantBag bag(VariantBag::EAT);
  // The bag has already checked its record when the 9 arrives, so take() has to check the list
  // again; 9 lies outside 1..6.
  rt::Store::open("eat_data")->set("list", {9});
  LogCapture logged;
  int variant = bag.take();
  EXPECT_GE(variant, 1);
  EXPECT_LE(variant, 6);
  // The reset gives six entries and the take uses one.
  EXPECT_EQ(bag.remaining().size(), 5u);
  EXPECT_TRUE(logged.contains("eat_data"));
}
