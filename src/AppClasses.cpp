/*
 * Links the class names used by the app's packages and game catalogue to C++ types, and puts the
 * app on the stage. registerAppClasses fills the shared class registry, the SelectHooks callbacks
 * and the SubGame definitions. showApp then loads the main package and creates the shell by its
 * registered name, so it depends on registerAppClasses having run. Adding that shell to the stage
 * sets start-up going, and showApp returns without waiting for it to finish.
 */
#include "AppClasses.h"

#include "MainApp.h"
#include "abc_food/subgames/SubGame.h"
#include "abc_food/subgames/cakes/CakeGame.h"
#include "abc_food/ui/particleViews/MianFenItem.h"
#include "abc_food/ui/particleViews/MilkItem.h"
#include "abc_animals/subgames/fanpai/FanPai.h"
#include "abc_animals/subgames/feed/FeedGame.h"
#include "abc_animals/subgames/line/LineBat.h"
#include "abc_animals/subgames/line/LineCrocodile.h"
#include "abc_animals/subgames/fudan/FuDan.h"
#include "abc_animals/subgames/pickone/PickOne.h"
#include "abc_animals/subgames/pinjianying/PinJianYing.h"
#include "abc_animals/subgames/pinjianying/PinJianYing2.h"
#include "abc_animals/subgames/seek/HideAndSeek.h"
#include "abc_food/subgames/PizzaGame.h"
#include "abc_animals/subgames/ColorPeaCock.h"
#include "abc_animals/subgames/ColorUnicorn.h"
#include "abc_food/subgames/colorgames/ColorBoLuo.h"
#include "abc_food/subgames/colorgames/ColorCake.h"
#include "abc_food/subgames/eat/EatGame.h"
#include "abc_food/subgames/fruits/FruitGame.h"
#include "abc_food/subgames/harvest/HarvestGame.h"
#include "abc_food/subgames/hideandseek/HideAndSeek.h"
#include "abc_food/ui/MovieCard.h"
#include "abc_food/ui/MoviePlayer.h"
#include "abc_food/ui/ProgressBar.h"
#include "abc_food/subgames/linegames/LineIceCream.h"
#include "abc_food/subgames/linegames/LinePudding.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/display/Stage.h"
#include "runtime/log/Log.h"
#include "ui/CollectionPage.h"
#include "ui/DailyLogin.h"
#include "ui/DailyTask.h"
#include "ui/MoneyView.h"
#include "ui/ButtonWechat.h"
#include "ui/CrossPromo.h"
#include "ui/NetworkMonitor.h"
#include "ui/SettingPage.h"
#include "ui/StartClasses.h"
#include "ui/WechatInfo.h"
#include "ui/ReviewPage.h"
#include "ui/RewardPage.h"
#include "ui/SelectHooks.h"
#include "ui/SelectView.h"
#include "ui/WatchVideo.h"
#include "ui/WinPage.h"

void registerAppClasses() {
  // showApp creates the shell by this exact string, so the two must change together.
  rt::ClassRegistry::instance().add<MainApp>("MainApp");
  registerStartClasses();
  WatchVideo::registerClass();
  WinPage::registerClass();
  RewardPage::registerClass();
  MoneyView::registerClass();
  DailyLogin::registerClass();
  DailyTask::registerClass();
  CollectionPage::registerClass();
  // The review quiz. The letters it spells are instances of the main package's art symbol "Letter"; the
  // letters part's tracing view, the class Letter, is never registered under that name, so the two stay apart.
  ReviewPage::registerClass();
  SelectView::registerClasses();
  NetworkMonitor::registerClass();
  CrossPromo::registerClass();
  SettingPage::registerClass();
  ButtonWechat::registerClass();
  WechatInfo::registerClass();
  // The key comes from the class's own constant, so the name registered here and the one the class
  // uses cannot drift apart.
  rt::ClassRegistry::instance().addOnce<MianFenItem>(MianFenItem::SYMBOL);
  rt::ClassRegistry::instance().addOnce<MilkItem>(MilkItem::SYMBOL);
  // The food cartoon: its preview card and its player, which the carousel reaches through its hooks.
  MovieCard::registerClass();
  rt::ClassRegistry::instance().addOnce<ProgressBar>(ProgressBar::CLASS);
  auto& hooks = SelectHooks::instance();
  // Each hook looks its singleton up when it is called, not here, so filling the hooks creates
  // neither the card nor the player.
  hooks.playMovie = [] { MovieCard::getInstance()->playMovie(); };
  hooks.pauseMovie = [] { MovieCard::getInstance()->pauseMovie(); };
  hooks.restMovie = [] { MovieCard::getInstance()->rest(); };
  hooks.wakeMovie = [] { MovieCard::getInstance()->wake(); };
  hooks.openMoviePlayer = [] { MoviePlayer::getInstance()->show(); };
  // The games, by the class names of their catalogue entries.
  SubGame::define<EatGame>("EatGame");
  SubGame::define<CakeGame>("CakeGame");
  SubGame::define<FeedGame>("FeedGame");
  SubGame::define<FanPai>("FanPai");
  SubGame::define<PizzaGame>("PizzaGame");
  SubGame::define<PickOne>("PickOne");
  SubGame::define<PinJianYing>("PinJianYing");
  SubGame::define<PinJianYing2>("PinJianYing2");
  SubGame::define<ColorCake>("ColorCake");
  SubGame::define<ColorBoLuo>("ColorBoLuo");
  SubGame::define<ColorUnicorn>("ColorUnicorn");
  SubGame::define<ColorPeaCock>("ColorPeaCock");
  // Two different games share the catalogue name HideAndSeek, in separate C++ namespaces. The
  // second argument tells them apart: swfs/seek goes with the animals' class and swfs/find with
  // the food one. Dropping it would leave two definitions under one name.
  SubGame::define<abc_animals::HideAndSeek>("HideAndSeek", "swfs/seek");
  SubGame::define<food::HideAndSeek>("HideAndSeek", "swfs/find");
  SubGame::define<LineIceCream>("LineIceCream");
  SubGame::define<LinePudding>("LinePudding");
  SubGame::define<LineBat>("LineBat");
  SubGame::define<LineCrocodile>("LineCrocodile");
  SubGame::define<HarvestGame>("HarvestGame");
  SubGame::define<FruitGame>("FruitGame", "swfs/fruit");
  SubGame::define<FuDan>("FuDan");
}

bool showApp(const std::shared_ptr<rt::Stage>& stage, const rt::RunOptions&) {
  constexpr const char* kMainPackage = "main";
  constexpr const char* kShellClass = "MainApp";
  // Loaded synchronously, so the result is known before the shell is created; a failure ends here
  // with nothing added to the stage.
  auto library = rt::PackageLoader::loadSync(kMainPackage);
  if (!library.ok()) {
    rt::logError("app", "cannot read the app's library: ", library.error);
    return false;
  }
  auto shell = rt::ClassRegistry::instance().create(kShellClass);
  // A shell that cannot be created also gives false, with the stage left as it was.
  if (!shell) return false;
  // The shell was built without a parent, so its constructor found no stage and waits for
  // ADDED_TO_STAGE; this call brings that event about, and MainApp::init runs.
  stage->addChild(shell);
  return true;
}
