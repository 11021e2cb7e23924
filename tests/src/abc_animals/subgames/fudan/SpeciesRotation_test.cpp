/*
 * Checks how the next species is taken from a stored list and when a new list is drawn. Each test
 * puts a record in the store or leaves it empty, takes species, then compares the result with what
 * is left in memory and what the database holds. The difference between those two matters, because
 * some changes are written at once and others wait for a flush.
 */
#include "abc_animals/subgames/fudan/SpeciesRotation.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/app/Random.h"
#include "tests/src/vo/StoreFixture.h"

namespace {

class Rotation : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    rt::Random::instance().seed(3);
  }

  // The record as it stands in memory, which can be ahead of the database until the next write.
  static std::shared_ptr<rt::Store> store() { return rt::Store::open(SpeciesRotation::STORE_NAME); }
  // What the database holds, as the next run would read it.
  nlohmann::json written() { return reread(SpeciesRotation::STORE_NAME); }
};

struct StoredCase {
  const char* name;
  nlohmann::json record;   // null: no record
  int taken;               // 0: a fresh rotation (any species)
  std::vector<int> after;  // what is still to come (for a fresh rotation: three others)
};

class RotationStored : public Rotation, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(RotationStored, TakesTheNextSpeciesOrStartsAFreshRotation) {
  const auto& c = GetParam();
  if (!c.record.is_null()) seed(SpeciesRotation::STORE_NAME, c.record);
  int species = SpeciesRotation::take();
  auto left = SpeciesRotation::remaining();
  EXPECT_EQ(store()->get("version"), "1");
  // In a running rotation the first entry is taken and the rest keep their order: {3, 1, 4} gives
  // 3 and leaves {1, 4}.
  if (c.taken > 0) {
    EXPECT_EQ(species, c.taken);
    EXPECT_EQ(left, c.after);
    EXPECT_FALSE(store()->dirty()) << "a take from a running rotation is written at once";
    return;
  }
  ASSERT_GE(species, 1);
  ASSERT_LE(species, 4);
  ASSERT_EQ(left.size(), 3u);
  std::set<int> all(left.begin(), left.end());
  all.insert(species);
  EXPECT_EQ(all.size(), 4u) << "the rest of the rotation holds the three others";
  EXPECT_TRUE(store()->dirty()) << "the new rotation waits for the store's next write";
  // Starting afresh takes two steps: an empty list goes to the database at once, while the new
  // list of three stays in memory for now.
  EXPECT_EQ(written(), (nlohmann::json{{"version", "1"}, {"idxs", nlohmann::json::array()}}))
      << "the reset itself is written at once";
}

// One bad entry voids the whole list: {5, 1} does not fall back to 1 but starts afresh. The
// version has to be the text "1", so the number 1 does not match, while 4.0 passes as the whole
// number 4.
INSTANTIATE_TEST_SUITE_P(
    Records, RotationStored,
    ::testing::Values(
        StoredCase{"FreshInstall", nullptr, 0, {}},
        StoredCase{"AnotherVersion", {{"version", "0"}, {"idxs", {2, 3}}}, 0, {}},
        StoredCase{"VersionAsNumber", {{"version", 1}, {"idxs", {2, 3}}}, 0, {}},
        StoredCase{"RotationUsedUp", {{"version", "1"}, {"idxs", nlohmann::json::array()}}, 0, {}},
        StoredCase{"RunningRotation", {{"version", "1"}, {"idxs", {3, 1, 4}}}, 3, {1, 4}},
        StoredCase{"LastOfARotation", {{"version", "1"}, {"idxs", {2}}}, 2, {}},
        StoredCase{"WholeNumberWrittenAsFloat", {{"version", "1"}, {"idxs", {4.0, 2}}}, 4, {2}},
        StoredCase{"SpeciesAboveFour", {{"version", "1"}, {"idxs", {5, 1}}}, 0, {}},
        StoredCase{"SpeciesZero", {{"version", "1"}, {"idxs", {0}}}, 0, {}},
        StoredCase{"NegativeSpecies", {{"version", "1"}, {"idxs", {-2}}}, 0, {}},
        StoredCase{"FractionalSpecies", {{"version", "1"}, {"idxs", {1.5}}}, 0, {}},
        StoredCase{"SpeciesAsText", {{"version", "1"}, {"idxs", {"2"}}}, 0, {}},
        StoredCase{"SpeciesTwice", {{"version", "1"}, {"idxs", {2, 2}}}, 0, {}},
        StoredCase{"IdxsNotAList", {{"version", "1"}, {"idxs", "1,2"}}, 0, {}},
        StoredCase{"IdxsMissing", {{"version", "1"}}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rotation, FourPlaysShowEachSpeciesOnceAndTheFifthStartsAFreshRotation) {
  for (uint32_t n : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(n);
    // An empty record has no version, so the takes for each seed begin with a fresh rotation.
    seed(SpeciesRotation::STORE_NAME, nlohmann::json::object());
    rt::Random::instance().seed(n);
    std::set<int> seen;
    for (int play = 0; play < 4; ++play) seen.insert(SpeciesRotation::take());
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_TRUE(SpeciesRotation::remaining().empty());
    int fifth = SpeciesRotation::take();
    EXPECT_GE(fifth, 1);
    EXPECT_LE(fifth, 4);
    EXPECT_EQ(SpeciesRotation::remaining().size(), 3u);
  }
}

TEST_F(Rotation, ARotationStartedInOneRunGoesOnInTheNext) {
  int first = SpeciesRotation::take();
  auto rest = SpeciesRotation::remaining();
  rt::Store::flushAll();  // the app's write of every changed record at exit
  // Stands for the restart: the next take has to read the database, so the new rotation must have
  // been flushed first. If the rest is a, b, c, that take gives a and leaves b, c stored.
  rt::Store::resetForTests();
  EXPECT_EQ(SpeciesRotation::take(), rest[0]);
  EXPECT_NE(rest[0], first);
  EXPECT_EQ(written()["idxs"], (nlohmann::json{rest[1], rest[2]}));
}

}  // namespace
