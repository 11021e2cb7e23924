/*
 * Runs a table of ids through the lookup: six card words give another sound's id, while an id
 * outside those six comes back unchanged. The lower-case row shows that matching is case
 * sensitive.
 */
#include "controller/sound/Constant.h"

#include <gtest/gtest.h>

TEST(Constant, SixWordsPlayTheirAliasAndOthersTheirOwnId) {
  const std::pair<const char*, const char*> cases[] = {
      {"FX_CARD_PEANUT", "FX_PEANUT_1"}, {"FX_CARD_CARROT", "FX_CARROT_3"}, {"FX_CARD_POTATO", "FX_POTATO_4"},
      {"FX_CARD_APPLE", "FX_APPLE_1"},   {"FX_CARD_PEAR", "FX_PEAR_1"},     {"FX_CARD_PEACH", "FX_PEACH_1"},
      {"FX_CARD_PINEAPPLE", "FX_CARD_PINEAPPLE"}, {"FX_PEANUT_1", "FX_PEANUT_1"}, {"fx_card_peanut", "fx_card_peanut"},
      {"", ""},
  };
  for (auto [requested, played] : cases) EXPECT_EQ(Constant::getSoudId(requested), played) << requested;
}
