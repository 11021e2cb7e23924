/*
 * Checks how a coin reward is split into stars, with exact lists for chosen rewards and a sweep
 * over 0 to 99 coins for the sum and the number of stars.
 */
#include "ui/DailyLogin.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "controller/DailyLoginController.h"

namespace {

struct Split {
  int coins;
  std::vector<int> worths;
};

void PrintTo(const Split& s, std::ostream* os) { *os << s.coins << " coins"; }

class StarSplit : public ::testing::TestWithParam<Split> {};

std::string splitName(const ::testing::TestParamInfo<Split>& info) { return std::to_string(info.param.coins) + "Coins"; }

}  // namespace

// Every day's reward, as the stars that carry it.
TEST_P(StarSplit, BigStarsOfTenThenTheUnits) { EXPECT_EQ(DailyLogin::splitStars(GetParam().coins), GetParam().worths); }

// A rest above five still makes five stars: for 8 the first carries 4 and the others 1 each.
INSTANTIATE_TEST_SUITE_P(EachDay, StarSplit,
                         ::testing::Values(Split{2, {1, 1}}, Split{5, {1, 1, 1, 1, 1}}, Split{8, {4, 1, 1, 1, 1}},
                                           Split{10, {10}}, Split{15, {10, 1, 1, 1, 1, 1}}, Split{20, {10, 10}},
                                           Split{30, {10, 10, 10}}),
                         splitName);

TEST(StarSplitTotals, TheStarsAlwaysCarryExactlyTheCoins) {
  for (int coins = 0; coins < 100; ++coins) {
    auto worths = DailyLogin::splitStars(coins);
    EXPECT_EQ(std::accumulate(worths.begin(), worths.end(), 0), coins) << coins;
    // The whole division counts the tens, so 18 coins may use at most 1 + 5 = 6 stars.
    EXPECT_LE(worths.size(), static_cast<size_t>(coins / 10 + 5)) << coins;
  }
  // An empty list would pass both checks above for zero coins, so the real rewards must each give
  // a star.
  for (int coins : DailyLoginController::STARS) EXPECT_FALSE(DailyLogin::splitStars(coins).empty());
}
