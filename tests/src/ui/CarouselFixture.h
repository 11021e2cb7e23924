#pragma once
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <string>

#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "controller/ScreenSolution.h"
#include "runtime/assets/AssetMisses.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/render/Renderer.h"
#include "tests/src/controller/AdFlowEnv.h"
#include "tests/src/vo/StoreFixture.h"
#include "ui/SelectHooks.h"
#include "ui/SelectPage.h"
#include "ui/SelectView.h"
#include "ui/SubGamePage.h"
#include "ui/WatchVideo.h"
#include "vo/GameData.h"
#include "vo/GameIndexVo.h"

// A carousel page of a part on a 1920 x 1080 headless stage (page scale 1, so stage px are design px), with
// fresh stores, the real part index, the main package's art, the rewarded-video prompt on top (with the
// fake native ad side) and a pop-up layer for the game host. Hooks record what the page asks of the pages
// that are not there yet.
class CarouselFixture : public StoreFixture {
 protected:
  static constexpr int kStageW = 1920, kStageH = 1080;
  // The centre card's stage point on a 1920 x 1080 stage: the page stands at (-215, -180).
  static constexpr double kCardX = 1193 - 215, kCardY = 779 - 180;

  void SetUp() override {
    StoreFixture::SetUp();
    rt::AssetMisses::clear();
    auto main = rt::PackageLoader::loadSync(QUILL_ASSETS "/main");
    ASSERT_TRUE(main.ok()) << main.error;
    rt::ClassRegistry::instance().addPackage(main.package);
    SelectView::registerClasses();
    WatchVideo::registerClass();
    env.h.stage().resize(kStageW, kStageH);
    GameData::init(env.h.stagePtr());
    ScreenSolution::getInstance().init(env.h.stage(), 1920, 1080);
    env.useFake();
    popups = std::make_shared<rt::DisplayContainer>();
    GameData::popupContainer = popups;
    auto& hooks = SelectHooks::instance();
    hooks = {};
    hooks.setHudVisible = [this](bool v) { hud.push_back(v); };
    hooks.playMovie = [this] { movie.push_back("play"); };
    hooks.pauseMovie = [this] { movie.push_back("pause"); };
    hooks.openMoviePlayer = [this] { movie.push_back("player"); };
  }

  void TearDown() override {
    if (!SubGamePage::getInstance()->isClosed()) SubGamePage::getInstance()->onClose();
    if (page) env.h.stage().removeChild(page);
    if (prompt) env.h.stage().removeChild(prompt);
    env.h.stage().removeChild(popups);
    SelectHooks::instance() = {};
    GameIndexVo::getInstance().setVo(nullptr);
    GameData::popupContainer.reset();
    GameData::lang = GameData::LANG_EN;
    StoreFixture::TearDown();
  }

  // Builds the page of "Food" or "Animal" on a fresh index of that part and puts it on the stage.
  void open(const std::string& part) {
    if (part == "Animal") {
      GameIndexVo::getInstance().setVo(std::make_shared<AnimalIndexVo>());
    } else {
      GameIndexVo::getInstance().setVo(std::make_shared<FoodIndexVo>());
    }
    page = rt::ClassRegistry::instance().create<SelectPage>(part + "SelectPage");
    ASSERT_NE(page, nullptr);
    env.h.stage().addChild(page);
    env.h.stage().addChild(popups);
    prompt = WatchVideo::getInstance();
    env.h.stage().addChild(prompt);
    env.h.frames(1);
  }

  std::vector<int> games() const {
    std::vector<int> out;
    for (auto& card : page->items()) out.push_back(card->idx());
    return out;
  }
  int centreGame() const { return page->items().at(1)->idx(); }
  // A drag of the centre card by dx stage px over 0.3 s, then the snap.
  void dragBy(double dx) {
    env.h.drag(kCardX, kCardY, kCardX + dx, kCardY, 300);
    env.h.wait(SelectPage::kSnapMs + 50);
  }
  size_t plays(const std::string& id) const {
    size_t n = 0;
    for (auto& p : env.sound->plays()) n += p.name == id;
    return n;
  }

  // Writes the stage as a PNG (for looking at the art) into the build's shots folder.
  void shoot(const std::string& name) {
    env.h.frames(2);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStageW, kStageH);
    rt::Renderer renderer;
    renderer.render(env.h.stage(), s, {});
    std::string dir = QUILL_ASSETS "/../shots";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(cairo_surface_write_to_png(s, (dir + "/" + name + ".png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
  }

  AdFlowEnv env;
  std::shared_ptr<SelectPage> page;
  std::shared_ptr<WatchVideo> prompt;
  std::shared_ptr<rt::DisplayContainer> popups;
  std::vector<bool> hud;
  std::vector<std::string> movie;
};
