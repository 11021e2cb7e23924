#include <gtest/gtest.h>

#include "AppClasses.h"
#include "abc_animals/subgames/seek/HideAndSeek.h"
#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/subgames/hideandseek/HideAndSeek.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "tests/src/subgames/GameFixture.h"

namespace {

// Both parts name a game "HideAndSeek": the host builds each entry's game by the entry's class name and
// package, as SubGamePage does, and gets the food part's find-three game for "find" and the animal part's
// hide and seek for "zhuomicang".
class TwoHideAndSeeks : public GameFixture<food::HideAndSeek> {
 protected:
  TwoHideAndSeeks() : GameFixture("swfs/find") {}

  static GameConfig entry(const IIndexVo& index, const std::string& id) {
    for (int position = 0; position < 11; ++position) {
      if (index.getGameConfig(position).id == id) return index.getGameConfig(position);
    }
    return {};
  }
  std::shared_ptr<SubGame> open(const GameConfig& config) {
    auto loaded = rt::PackageLoader::loadSync(config.view);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    if (!loaded.ok()) return nullptr;
    auto root = std::dynamic_pointer_cast<rt::MovieClip>(loaded.package->root());
    host->addChild(root);
    return SubGame::create(config.def, root, config.view);
  }
};

TEST_F(TwoHideAndSeeks, TheFoodCardFindBuildsFindThreeAndTheAnimalCardZhuomicangBuildsHideAndSeek) {
  registerAppClasses();
  GameConfig find = entry(*FoodIndexVo::getInstance(), "find");
  GameConfig seek = entry(*AnimalIndexVo::getInstance(), "zhuomicang");
  ASSERT_EQ(find.def, "HideAndSeek");
  ASSERT_EQ(seek.def, "HideAndSeek");
  auto foodGame = open(find);
  auto animalGame = open(seek);
  ASSERT_NE(foodGame, nullptr);
  ASSERT_NE(animalGame, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<food::HideAndSeek>(foodGame), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<abc_animals::HideAndSeek>(foodGame), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<abc_animals::HideAndSeek>(animalGame), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<food::HideAndSeek>(animalGame), nullptr);
  foodGame->destroy();
  animalGame->destroy();
}

}  // namespace
