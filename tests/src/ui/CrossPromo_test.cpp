/*
 * Checks which buttons of the layer are visible as setAsGame() switches it between map and game,
 * once for each language.
 */
#include "ui/CrossPromo.h"

#include "tests/src/ui/OnlineFixture.h"
#include "vo/GameData.h"

namespace {

class HeadsUpLayer : public OnlineFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The language is set here, before the test body makes the layer, and the destructor puts
  // English back so that later tests don't inherit the choice.
  HeadsUpLayer() { GameData::lang = GetParam(); }
  ~HeadsUpLayer() override { GameData::lang = GameData::LANG_EN; }
  bool shown(const char* name) { return layer->getChildByName(name)->visible(); }
  std::shared_ptr<CrossPromo> layer;
};

}  // namespace

// Per language: the WeChat button only on the map and only in Chinese; the other buttons never.
TEST_P(HeadsUpLayer, ModesByPartAndLanguage) {
  layer = make<CrossPromo>(CrossPromo::SYMBOL);
  ASSERT_TRUE(layer);
  bool chinese = GetParam() == GameData::LANG_ZH;
  EXPECT_FALSE(layer->visible());
  layer->setAsGame(false);
  EXPECT_TRUE(layer->visible());
  EXPECT_EQ(shown("wechat"), chinese);
  EXPECT_TRUE(shown("promoLayer"));
  layer->setAsGame(true);
  EXPECT_TRUE(layer->visible());
  EXPECT_FALSE(shown("wechat"));
  EXPECT_FALSE(shown("promoLayer"));
  // The return to the map shows that a game only hides the button for a while: in Chinese it must
  // come back.
  layer->setAsGame(false);
  EXPECT_EQ(shown("wechat"), chinese);
  for (const char* hidden : {"btnHome", "btnSetting", "btnMore"}) EXPECT_FALSE(shown(hidden)) << hidden;
}

INSTANTIATE_TEST_SUITE_P(Languages, HeadsUpLayer, ::testing::Values(GameData::LANG_EN, GameData::LANG_ZH),
                         [](const auto& info) { return info.param == GameData::LANG_ZH ? "Chinese" : "English"; });
