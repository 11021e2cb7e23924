/*
 * Surrounds the game host with a part index that tests can fill and read, and with a game that
 * logs its life and wins or quits on request. SetUp defines the game's class under the name used
 * in the catalogue, stacks the pop-up and curtain layers on the stage and points the global index
 * and pop-up container at the fixture's own objects. TearDown closes the pages and waits for
 * loading to end before it clears those globals. playGame() runs the whole path from createGame()
 * through the load and the curtain to onStart().
 */
#pragma once
#include <string>
#include <vector>

#include <algorithm>

#include "abc_food/subgames/SubGame.h"
#include "controller/ResManager.h"
#include "runtime/anim/Tween.h"
#include "tests/runtime/assets/TestPackages.h"
#include "tests/src/ui/StartArtFixture.h"
#include "tests/support/DrainUntil.h"
#include "ui/CarouselLink.h"
#include "ui/LoadingPage.h"
#include "ui/PopupLayer.h"
#include "ui/RewardPage.h"
#include "ui/SubGamePage.h"
#include "ui/WinPage.h"
#include "vo/GameData.h"
#include "vo/GameIndexVo.h"

namespace hostfx {

constexpr int kLoadTimeoutMs = 5000;

// A part index with a chosen catalogue and prize list, recording what the pages ask of it.
class PartIndex : public IIndexVo {
 public:
  std::vector<GameConfig> catalogue;
  std::vector<std::string> prize;  // what getWords answers
  std::vector<std::string> owned;
  std::vector<int> counted;        // the game of each addGameCount
  int current = 1;

  int curIdx() const override { return current; }
  void setCurIdx(int game) override { current = game; }
  // There is no row of games here: the current one is also its own left and right neighbour.
  int leftIdx() const override { return current; }
  int rightIdx() const override { return current; }
  bool hasWords() const override { return !prize.empty(); }
  std::vector<std::string> getWords() const override { return prize; }
  int getIdx(int game, int) const override { return game; }
  const GameConfig& getGameConfig(int position) const override {
    // The return type is a reference, so a position out of range needs an object that outlives the
    // call. With three entries, positions 0 to 2 are found, and -1 or 3 gets this empty config.
    static const GameConfig none;
    return position >= 0 && size_t(position) < catalogue.size() ? catalogue[size_t(position)] : none;
  }
  // The count is read from the log: after {1, 1, 2} game 1 has 2. addGameCount() logs the current
  // game, so setCurIdx() has to come first.
  int getGameCount(int game) const override { return int(std::count(counted.begin(), counted.end(), game)); }
  void addGameCount() override { counted.push_back(current); }
  const WordTable& getAllWords() const override { return GameData::WORDS; }
  std::vector<std::string> getOwnedWords() const override { return owned; }
  int word2Frame(const std::string& w) const override { return GameData::WORDS.frameOf(w); }
  std::string frame2Word(int f) const override { return GameData::WORDS.wordAt(f); }
  // A word already owned is appended again, so repeated calls stay visible to a test.
  void onWordGot(const std::string& w) override { owned.push_back(w); }
  int totalWords() const override { return 0; }
  std::string getOwnedWord(int) const override { return ""; }
  int coverIdx() const override { return 0; }
  std::vector<std::string> getDefaultWords() const override { return {}; }
  std::string type() const override { return "food"; }
};

// A game on the fixture package's clip that records its life and wins or quits on request.
class FixtureGame : public SubGame {
 public:
  explicit FixtureGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) { steps.push_back("ctor"); }
  // A weak link, so that watching the game doesn't keep it alive: game() gives null once its
  // owners have let go.
  static inline std::weak_ptr<FixtureGame> last;
  std::vector<std::string> steps;
  int starts = 0;
  void onStart() override { ++starts; }
  void win() { taskComplete(); }
  void quit() { dispatchEvent(rt::Event(SubGame::QUIT)); }

 protected:
  // Notes whether the view is in place when this runs. A call from the base constructor would not
  // reach this override, so the entry comes from a later call.
  void init() override { steps.push_back(view ? "init with view" : "init without view"); }
  void postInit() override { steps.push_back("postInit"); }
};

// The fixture game's package: a root clip holding one red ball.
inline const char* kGamePackage = R"({"format": 1, "root": "HostFixtureMain", "symbols": {
  "HostFixtureMain": {"frames": 1, "layers": [
     {"name": "ball", "symbol": "HostFixtureBall", "keys": [{"frame": 1, "x": 1175, "y": 720}]}]},
  "HostFixtureBall": {"shape": [{"circle": [0, 0, 120], "fill": "#ff5a5f"}]}}})";

// The app's real art, the pop-up layer and the curtain layer on the stage, a recording part index and the
// carousel's refresh counted; game 1 of the catalogue is the fixture game.
class HostFixture : public StartArtFixture {
 protected:
  void SetUp() override {
    WinPage::registerClass();
    RewardPage::registerClass();
    StartArtFixture::SetUp();
    // The link is static and outlasts a test, so a game left from an earlier one must not be taken
    // for this one's.
    FixtureGame::last.reset();
    // The game is created by class name, out of the test's hands, so the factory keeps a link to
    // it for game().
    SubGame::define("FixtureGame", [](std::shared_ptr<rt::MovieClip> view) -> std::shared_ptr<SubGame> {
      auto game = SubGame::make<FixtureGame>(std::move(view));
      FixtureGame::last = game;
      return game;
    });
    popups = std::make_shared<rt::DisplayContainer>();
    curtainLayer = std::make_shared<rt::DisplayContainer>();
    h.stage().addChild(popups);
    // Added after the pop-ups, so the curtain is drawn over them.
    h.stage().addChild(curtainLayer);
    GameData::popupContainer = popups;
    curtain = LoadingPage::getInstance();
    curtainLayer->addChild(curtain);
    index = std::make_shared<PartIndex>();
    // The second entry points to a folder that is not in the package, and the third pairs a good
    // package with a class name not defined here, which gives tests two different failures to
    // open.
    index->catalogue = {{"eat", "FixtureGame", package.path(), {"Shrimp"}, "fixture game", ""},
                        {"broken", "FixtureGame", package.path() + "/missing", {}, "broken game", ""},
                        {"unknown", "NoSuchGame", package.path(), {}, "unknown class", ""}};
    index->prize = {"Shrimp", "Apple", "Pear"};
    GameData::indexVo = index;
    GameIndexVo::getInstance().setVo(index);
    CarouselLink::connect([this] { ++carouselUpdates; });
    popupShowed.listen(h.stage(), "PopupShowed");
    hideBack.listen(h.stage(), "HideBackButton");
  }

  void TearDown() override {
    SubGamePage::getInstance()->onClose();
    RewardPage::getInstance()->hide();
    WinPage::getInstance()->stop();
    PopupLayer::leave(*WinPage::getInstance());
    // The page is a shared instance that outlives the test, so its tweens would otherwise run on
    // into the next one.
    rt::Tween::killTweensOf(WinPage::getInstance().get());
    // A load still under way is waited for while the layers and the index exist, since its end may
    // call back into them.
    rt::test::drainUntil([] { return !ResManager::getInstance().loading(); }, kLoadTimeoutMs);
    PopupLayer::leave(*curtain);
    // The connected callback holds this fixture's address, so it is replaced before the fixture
    // goes away.
    CarouselLink::connect({});
    GameIndexVo::getInstance().setVo(nullptr);
    GameData::indexVo.reset();
    GameData::popupContainer.reset();
    StartArtFixture::TearDown();
  }

  bool loaded() {
    return rt::test::drainUntil([] { return !ResManager::getInstance().loading(); }, kLoadTimeoutMs);
  }
  // One frame more than the curtain has, enough to play it to its end from whichever frame it
  // shows.
  void finishCurtain() { h.frames(curtain->totalFrames() + 1); }
  std::shared_ptr<FixtureGame> game() const { return FixtureGame::last.lock(); }
  // The music the game host asked for last.
  std::string lastMusic() const {
    // Each later music entry overwrites the one before; the id stays empty if no music was played.
    std::string id;
    for (const auto& p : sound->plays())
      if (p.music) id = p.name;
    return id;
  }
  bool playedSound(const std::string& id, size_t mark = 0) const {
    auto ids = played(mark);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // Opens game 1 and brings it to play (package first, then the curtain).
  std::shared_ptr<FixtureGame> playGame() {
    SubGamePage::getInstance()->createGame(1);
    EXPECT_TRUE(loaded());
    h.frames(1);
    finishCurtain();
    auto g = game();
    EXPECT_TRUE(g && g->starts == 1);
    return g;
  }

  // One package folder for the whole run (a package path is cached once loaded).
  static testpkg::TempPackage& gamePackage() {
    static testpkg::TempPackage made{kGamePackage};
    return made;
  }
  testpkg::TempPackage& package = gamePackage();
  std::shared_ptr<rt::DisplayContainer> popups, curtainLayer;
  std::shared_ptr<LoadingPage> curtain;
  std::shared_ptr<PartIndex> index;
  int carouselUpdates = 0;
  EventCount popupShowed, hideBack;
};

}  // namespace hostfx
