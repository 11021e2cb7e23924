/*
 * Looks a requested sound id up in a small table by exact match: "FX_CARD_PEAR" gives "FX_PEAR_1",
 * and an id without an entry comes back unchanged.
 */
#include "controller/sound/Constant.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"FX_CARD_PEANUT", "FX_PEANUT_1"}, {"FX_CARD_CARROT", "FX_CARROT_3"}, {"FX_CARD_POTATO", "FX_POTATO_4"},
    {"FX_CARD_APPLE", "FX_APPLE_1"},   {"FX_CARD_PEAR", "FX_PEAR_1"},     {"FX_CARD_PEACH", "FX_PEACH_1"},
};

}  // namespace

std::string Constant::getSoudId(const std::string& id) {
  for (const auto& [requested, played] : kAliases) {
    if (requested == id) return std::string(played);
  }
  return id;
}
