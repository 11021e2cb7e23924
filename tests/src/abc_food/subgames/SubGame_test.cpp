/*
 * Checks the base class of the sub-games through a small probe subclass: build order, property
 * setting, saved positions, teardown and creation by name. Most tests make a probe around an empty
 * MovieClip, call the base's helpers on it directly, and read the results from the probe, a
 * free-standing Shape or captured log lines. Classes are defined and created by static calls with
 * no game object between them, so each test that defines one uses a name of its own.
 */
#include "abc_food/subgames/SubGame.h"

#include <gtest/gtest.h>

#include "controller/OperatorHint.h"
#include "log.h"
#include "runtime/display/Shape.h"

namespace {

// A game that exposes the base's helpers and records its construction.
class ProbeGame : public SubGame {
 public:
  explicit ProbeGame(std::shared_ptr<rt::MovieClip> view, int variant) : SubGame(std::move(view)), variant(variant) {}
  int variant;
  std::vector<std::string> steps;
  using SubGame::posInfo;
  using SubGame::saveInfo;
  using SubGame::setProps;
  void win() { taskComplete(); }

 protected:
  // C++ does not reach this override from the base's constructor, so init can record the variant
  // only because it is called once the whole object is built.
  void init() override { steps.push_back("init variant " + std::to_string(variant)); }
  void postInit() override { steps.push_back("postInit"); }
};

// Creation by name hands over just the view, so this class needs a one-argument constructor and
// fixes the variant at 0.
class ProbeGameByName : public ProbeGame {
 public:
  explicit ProbeGameByName(std::shared_ptr<rt::MovieClip> view) : ProbeGame(std::move(view), 0) {}
};

struct Heard : rt::Object {
  int completes = 0;
  void onComplete() { ++completes; }
};

std::shared_ptr<rt::Shape> named(const std::string& name, double x, double y) {
  auto s = std::make_shared<rt::Shape>();
  s->setName(name);
  s->setPosition(x, y);
  return s;
}

}  // namespace

TEST(SubGameBase, BuildsInOrderWithTheVariantInPlaceBeforeInit) {
  auto game = SubGame::make<ProbeGame>(std::make_shared<rt::MovieClip>(), 3);
  // Comparing the whole list checks the order and also that neither hook ran twice.
  EXPECT_EQ(game->steps, (std::vector<std::string>{"init variant 3", "postInit"}));
  EXPECT_FALSE(game->destroyed());
  EXPECT_TRUE(game->getView());
  EXPECT_TRUE(game->posInfo.empty());
}

TEST(SubGameBase, SetPropsMovesByDeltasAndSetsOtherKeys) {
  struct Case {
    const char* props;
    double x, alpha;
    bool visible;
  };
  // The ball starts at x 500: dx -200 gives 300, x 100 replaces the position, and dy 200 leaves x
  // alone. Keys that are not named keep their defaults, alpha 1 and visible true.
  for (const Case& c : {Case{R"({"dx": -200, "alpha": 0})", 300, 0, true}, Case{R"({"x": 100})", 100, 1, true},
                        Case{R"({"dy": 200, "visible": false})", 500, 1, false}}) {
    SCOPED_TRACE(c.props);
    auto game = SubGame::make<ProbeGame>(std::make_shared<rt::MovieClip>(), 1);
    auto ball = named("ball", 500, 100);
    game->setProps(ball.get(), nlohmann::json::parse(c.props));
    EXPECT_DOUBLE_EQ(ball->x(), c.x);
    EXPECT_DOUBLE_EQ(ball->alpha(), c.alpha);
    EXPECT_EQ(ball->visible(), c.visible);
  }
}

TEST(SubGameBase, SetPropsSkipsUnknownAndNonNumericKeysWithALogLine) {
  auto game = SubGame::make<ProbeGame>(std::make_shared<rt::MovieClip>(), 1);
  auto ball = named("ball", 10, 20);
  LogCapture logs;
  // One bad key must not stop the others: "dwobble" looks like a delta but matches no property,
  // "far" leaves x at 10, and y still becomes 50.
  game->setProps(ball.get(), {{"dwobble", 3}, {"x", "far"}, {"y", 50}});
  game->setProps(nullptr, {{"x", 1}});
  EXPECT_DOUBLE_EQ(ball->x(), 10);
  EXPECT_DOUBLE_EQ(ball->y(), 50);
  EXPECT_TRUE(logs.contains("unknown property"));
  EXPECT_TRUE(logs.contains("not a number"));
}

TEST(SubGameBase, SaveInfoKeepsTheLaterValuesPerName) {
  auto game = SubGame::make<ProbeGame>(std::make_shared<rt::MovieClip>(), 1);
  auto a = named("apple", 1, 2);
  auto b = named("pear", 3, 4);
  game->saveInfo(a, b);
  a->setPosition(7, 8);
  a->setAlpha(0.5);
  // Saving the apple alone replaces its entry (1, 2) with (7, 8) and must leave the pear's entry
  // from the first call untouched.
  game->saveInfo(a);
  EXPECT_DOUBLE_EQ(game->posInfo["apple"].x, 7);
  EXPECT_DOUBLE_EQ(game->posInfo["apple"].alpha, 0.5);
  EXPECT_DOUBLE_EQ(game->posInfo["pear"].y, 4);
}

TEST(SubGameBase, DestroyEmptiesTheViewAndStopsTheIdlePrompt) {
  auto game = SubGame::make<ProbeGame>(std::make_shared<rt::MovieClip>(), 1);
  // Started before the game closes, so that the Idle state checked below is one that destroy() has
  // to bring about.
  OperatorHint::getInstance().start();
  game->destroy();
  EXPECT_TRUE(game->destroyed());
  EXPECT_FALSE(game->getView());
  EXPECT_EQ(OperatorHint::getInstance().state(), OperatorHint::State::Idle);
}

TEST(SubGameBase, WinSendsCompleteAndClassesAreMadeByName) {
  SubGame::define<ProbeGameByName>("ProbeGameByName");
  auto made = SubGame::create("ProbeGameByName", std::make_shared<rt::MovieClip>());
  ASSERT_TRUE(made);
  Heard heard;
  made->addEventListener(rt::Event::COMPLETE, rt::slot(&Heard::onComplete, &heard));
  // create returns the base type, and win() exists only on the probe, hence the cast.
  static_cast<ProbeGameByName&>(*made).win();
  EXPECT_EQ(heard.completes, 1);
  LogCapture logs;
  EXPECT_FALSE(SubGame::create("NoSuchGame", std::make_shared<rt::MovieClip>()));
  // A known name is not enough: without a view the result is null too.
  EXPECT_FALSE(SubGame::create("ProbeGameByName", nullptr));
  EXPECT_TRUE(logs.contains("unknown game class,NoSuchGame"));
}

// Two parts' games of one class name: each catalogue entry's package picks its own, and a definition
// without a package serves the rest.
TEST(SubGameBase, APackageTellsApartGamesOfOneClassName) {
  // FoodProbe derives from the other class, so only a cast to FoodProbe tells the two apart; a
  // cast to ProbeGameByName would succeed for both.
  struct FoodProbe : ProbeGameByName {
    using ProbeGameByName::ProbeGameByName;
  };
  SubGame::define<ProbeGameByName>("SharedName");
  SubGame::define<FoodProbe>("SharedName", "swfs/food_probe");
  auto clip = [] { return std::make_shared<rt::MovieClip>(); };
  EXPECT_TRUE(std::dynamic_pointer_cast<FoodProbe>(SubGame::create("SharedName", clip(), "swfs/food_probe")));
  auto other = SubGame::create("SharedName", clip(), "swfs/other");
  ASSERT_TRUE(other);
  EXPECT_FALSE(std::dynamic_pointer_cast<FoodProbe>(other));
}
