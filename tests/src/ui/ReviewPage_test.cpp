#include "ui/ReviewPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "MainApp.h"
#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "abc_letters/Letter.h"
#include "controller/DailyTaskController.h"
#include "controller/sound/Constant.h"
#include "runtime/anim/Tween.h"
#include "runtime/store/Store.h"
#include "subgames/SpokenWord.h"
#include "tests/src/ui/StartArtFixture.h"
#include "tests/support/TodaysTasks.h"
#include "ui/LoadingPage.h"
#include "ui/SelectHooks.h"
#include "vo/DailyTaskVo.h"

namespace {

// The sound heard when a word is spoken: six words play another sound of the library ("Carrot" plays a
// harvest line).
std::string heard(const std::string& word) { return Constant::getSoudId(SpokenWord::id(word)); }

constexpr double kLongWaitMs = 20000;  // more than any one step of the quiz takes
constexpr int kCategoryAnimals = 1, kCategoryFood = 2;

// A review page of the real art in a screen layer of a 1920 x 1080 stage (page scale 1), with the curtain
// above it, an in-memory store and its own food and animal indexes: food owns `foodWords`, animals nothing
// unless a test says so.
class Review : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    rt::Store::resetForTests();
    rt::Store::setDataDir(":memory:");
    DailyTaskController::getInstance() = DailyTaskController{};
    screen = std::make_shared<rt::DisplayContainer>();
    h.stage().addChild(screen);
    h.stage().addChild(LoadingPage::getInstance());
    goMap.listen(h.stage(), MainApp::GO_MAP);
  }
  void TearDown() override {
    if (page && page->parent()) screen->removeChild(page.get());
    h.stage().removeChild(LoadingPage::getInstance().get());
    h.stage().removeChild(screen);
    GameData::indexVo.reset();
    GameData::ownedWords = GameData::defaultOwnedWords();
    DailyTaskController::getInstance() = DailyTaskController{};
    rt::Store::resetForTests();
    StartArtFixture::TearDown();
  }

  // Builds the page over parts owning these words (food is seeded from the starting words).
  void build(std::vector<std::string> foodWords, std::vector<std::string> animalWords = {}) {
    GameData::ownedWords = std::move(foodWords);
    food = std::make_shared<FoodIndexVo>();
    animals = std::make_shared<AnimalIndexVo>();
    for (const auto& w : animalWords) animals->onWordGot(w);
    ReviewPage::registerClass();
    page = make<ReviewPage>(ReviewPage::SYMBOL);
    if (!page) page = std::make_shared<ReviewPage>();  // the failure is reported; the test goes on safely
    page->setParts(animals, food);
  }

  bool waitFor(const std::function<bool()>& done, double maxMs = kLongWaitMs) {
    for (double t = 0; t < maxMs; t += 1000.0 / 60) {
      if (done()) return true;
      h.frames(1);
    }
    return done();
  }

  // The page joins the screen; the curtain plays; the category cards take a tap.
  void enter() {
    screen->addChild(page);
    ASSERT_TRUE(waitFor([&] { return page->canTouch(); }));
  }
  rt::MovieClip& child(const std::string& name) const {
    auto c = page->child<rt::MovieClip>(name);
    EXPECT_TRUE(c) << name;
    return *c;
  }
  rt::TextField& counter(const std::string& name) const {
    return *child("countView").child<rt::TextField>(name);
  }
  void tapOn(const rt::DisplayObject& o) {
    auto at = rt::Harness::centreOf(o);
    h.tap(at.x, at.y);
  }
  // Picks a category and waits for the first question's cards to be in place.
  void choose(int category) {
    tapOn(child("cate" + std::to_string(category)));
    ASSERT_TRUE(waitFor([&] { return page->canClick(); }));
    settle();
  }
  // The four cards have dropped in and the speaker has read the word, as a child listens before tapping.
  void settle() {
    auto& laba = child("btnLaba");
    EXPECT_TRUE(waitFor([&] { return laba.currentFrame() == 2; }, 3000)) << "the word was not read";
    EXPECT_TRUE(waitFor([&] { return laba.currentFrame() == 1; }, 3000));
  }
  std::shared_ptr<rt::MovieClip> wrongCard() const {
    for (int i = 1; i <= ReviewPage::kCards; ++i) {
      auto card = page->child<rt::MovieClip>("card" + std::to_string(i));
      if (card != page->rightCard()) return card;
    }
    return nullptr;
  }
  // Taps the right card and waits for the next question's cards; returns the word that was asked.
  std::string answerRight() {
    const std::string asked = page->word();
    auto card = page->rightCard();
    EXPECT_TRUE(card) << asked;
    if (!card) return asked;
    tapOn(*card);
    EXPECT_TRUE(waitFor([&] { return page->canClick(); })) << "no question after " << asked;
    settle();
    return asked;
  }
  std::set<int> frames() const {
    std::set<int> f;
    for (int i = 1; i <= ReviewPage::kCards; ++i) f.insert(child("card" + std::to_string(i)).currentFrame());
    return f;
  }
  static void todaysTasks(const std::vector<int>& idxs) { setTodaysTasks(idxs); }
  static bool taskDone(int taskId) { return todaysTaskDone(taskId); }

  std::shared_ptr<rt::DisplayContainer> screen;
  std::shared_ptr<FoodIndexVo> food;
  std::shared_ptr<AnimalIndexVo> animals;
  std::shared_ptr<ReviewPage> page;
  EventCount goMap;
};

// Which words a run of questions asks, cycle by cycle.
struct Cycle {
  const char* name;
  int category;
  std::vector<std::string> food, animals;
  std::vector<std::string> firstCycle;  // in the order asked; empty: any order
  std::vector<std::string> everyCycle;  // what each cycle asks, as a set
};

void PrintTo(const Cycle& c, std::ostream* os) { *os << c.name; }

class ReviewCycle : public Review, public ::testing::WithParamInterface<Cycle> {};

std::string cycleName(const ::testing::TestParamInfo<Cycle>& info) { return info.param.name; }

}  // namespace

// Each cycle asks every owned word once (the default words, in their order, when none is owned, then
// shuffled); every question shows four different cards, one of them the word's.
TEST_P(ReviewCycle, AsksEachWordOncePerCycleWithThreeDifferentDecoys) {
  const Cycle& c = GetParam();
  build(c.food, c.animals);
  enter();
  choose(c.category);
  auto part = c.category == kCategoryAnimals ? std::static_pointer_cast<IIndexVo>(animals)
                                             : std::static_pointer_cast<IIndexVo>(food);
  EXPECT_EQ(GameData::indexVo, part);
  const size_t n = c.everyCycle.size();
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::vector<std::string> asked;
    for (size_t q = 0; q < n; ++q) {
      SCOPED_TRACE("cycle " + std::to_string(cycle) + " question " + std::to_string(q));
      auto shown = frames();
      EXPECT_EQ(shown.size(), 4u) << "the cards repeat a word";
      EXPECT_TRUE(shown.count(part->word2Frame(page->word())));
      ASSERT_TRUE(page->rightCard());
      EXPECT_EQ(page->rightCard()->currentFrame(), part->word2Frame(page->word()));
      asked.push_back(answerRight());
    }
    if (cycle == 0 && !c.firstCycle.empty()) EXPECT_EQ(asked, c.firstCycle);
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()),
              std::set<std::string>(c.everyCycle.begin(), c.everyCycle.end()))
        << "cycle " << cycle;
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByOwnedWords, ReviewCycle,
    ::testing::Values(Cycle{"NoAnimalOwned", kCategoryAnimals, {}, {}, {"Cat", "Dog"}, {"Cat", "Dog"}},
                      Cycle{"OneAnimalOwned", kCategoryAnimals, {}, {"Lion"}, {"Lion"}, {"Lion"}},
                      Cycle{"FourFoodOwned", kCategoryFood, {"Red", "Blue", "Yellow", "Black"}, {}, {},
                            {"Red", "Blue", "Yellow", "Black"}},
                      Cycle{"NoFoodOwned", kCategoryFood, {}, {}, {"Yellow", "Blue"}, {"Blue", "Yellow"}}),
    cycleName);

TEST_F(Review, CategoryCardsTakeOneTapAndOnlyHalfASecondAfterTheyAppear) {
  build({"Red"});
  screen->addChild(page);
  ASSERT_TRUE(waitFor([&] { return child("cate1").visible(); }));
  tapOn(child("cate2"));
  EXPECT_FALSE(page->canTouch());
  h.wait(300);
  EXPECT_EQ(GameData::indexVo, nullptr) << "a tap before 0.5 s chose a category";
  EXPECT_EQ(played(), std::vector<std::string>{});
  ASSERT_TRUE(waitFor([&] { return page->canTouch(); }));
  tapOn(child("cate2"));
  EXPECT_EQ(played().back(), "FX_MAP_FOOD");
  EXPECT_EQ(GameData::indexVo, food);
  const size_t mark = sound->playedSince(0).size();
  h.wait(100);
  tapOn(child("cate1"));  // the second tap
  h.wait(400);
  EXPECT_EQ(GameData::indexVo, food);
  EXPECT_EQ(played(mark), std::vector<std::string>{}) << "the second tap played a category";
  ASSERT_TRUE(waitFor([&] { return page->canClick(); }));
  EXPECT_FALSE(child("cate1").visible());
  EXPECT_FALSE(child("cate2").visible());
}

// A wrong tap speaks the tapped card's word, counts "01" and keeps the question; the right one counts
// "01" on the right and the counters start again with the next choice of category.
TEST_F(Review, WrongTapsCountAndKeepTheQuestionRightTapsCountAndMoveOn) {
  build({"Red", "Blue"});
  enter();
  choose(kCategoryFood);
  EXPECT_EQ(counter("w").text(), "0");
  EXPECT_EQ(counter("r").text(), "0");
  const std::string asked = page->word();
  auto wrong = wrongCard();
  for (int taps = 1; taps <= 10; ++taps) {
    tapOn(*wrong);
    EXPECT_EQ(played().back(), heard(food->frame2Word(wrong->currentFrame())));
    EXPECT_TRUE(page->canClick());
    h.wait(700);  // the pulse
    EXPECT_DOUBLE_EQ(wrong->scaleX(), 1);
  }
  EXPECT_EQ(counter("w").text(), "10");
  EXPECT_EQ(page->wrong(), 10);
  EXPECT_EQ(page->word(), asked);
  EXPECT_EQ(counter("r").text(), "0");
  tapOn(*page->rightCard());
  EXPECT_EQ(played().back(), heard(asked));
  EXPECT_FALSE(page->canClick());
  EXPECT_FALSE(child("btnLaba").visible());
  EXPECT_EQ(counter("r").text(), "01");
  // Out and in again: the counters restart with the category choice.
  screen->removeChild(page.get());
  enter();
  choose(kCategoryFood);
  EXPECT_EQ(counter("w").text(), "0");
  EXPECT_EQ(page->right(), 0);
}

TEST_F(Review, TheSpeakerRisesThenReadsTheWordAndATapReadsItAgain) {
  build({"Blue"});
  enter();
  tapOn(child("cate2"));
  ASSERT_TRUE(waitFor([&] { return page->canClick(); }));
  auto& laba = child("btnLaba");
  EXPECT_TRUE(laba.visible());
  EXPECT_DOUBLE_EQ(laba.alpha(), 0);
  const size_t mark = sound->playedSince(0).size();
  ASSERT_TRUE(waitFor([&] { return laba.currentFrame() == 2; }, 2000));
  EXPECT_EQ(played(mark), std::vector<std::string>{"FX_CARD_BLUE"});
  EXPECT_DOUBLE_EQ(laba.alpha(), 1);
  ASSERT_TRUE(waitFor([&] { return laba.currentFrame() == 1; }, 3000));
  tapOn(laba);
  EXPECT_EQ(laba.currentFrame(), 2);
  EXPECT_EQ(played(mark).size(), 2u);
}

// "Ice cream": the other cards fall away, then eight letters are spelled one by one, each after the sound
// of the one before, centred as if nine characters stood there; then the whole word, and the next question.
TEST_F(Review, SpellsTheWordLetterByLetterSkippingTheSpace) {
  build({"Ice cream"});
  enter();
  choose(kCategoryFood);
  auto right = page->rightCard();
  tapOn(*right);
  const size_t mark = sound->playedSince(0).size();
  ASSERT_TRUE(waitFor([&] { return page->letters()->numChildren() == 1; }));
  EXPECT_NEAR(right->x(), 1175, 1e-6) << "the right card stands in the centre";
  EXPECT_NEAR(right->rotation(), 0, 1e-6);
  for (int i = 1; i <= ReviewPage::kCards; ++i) {
    auto card = page->child<rt::MovieClip>("card" + std::to_string(i));
    if (card != right) EXPECT_GT(card->y(), 1260 + 320) << "card " << i << " did not fall away";
  }
  ASSERT_TRUE(waitFor([&] { return played(mark).size() == 9; }));
  h.wait(500);
  const std::vector<std::string> sounds = {"sd_i", "sd_c", "sd_e", "sd_c", "sd_r", "sd_e", "sd_a", "sd_m",
                                           "FX_CARD_ICE_CREAM"};
  EXPECT_EQ(played(mark), sounds);
  ASSERT_EQ(page->letters()->numChildren(), 8);
  const std::vector<int> expectFrames = {9, 27 + 2, 27 + 4, 27 + 2, 27 + 17, 27 + 4, 27 + 0, 27 + 12};
  const double first = 1180 - (70 * 9 + 20 * 8) / 2.0 + 35;
  for (int k = 0; k < 8; ++k) {
    auto letter = std::dynamic_pointer_cast<rt::MovieClip>(page->letters()->getChildAt(k));
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->currentFrame(), expectFrames[k]) << k;
    EXPECT_NEAR(letter->x(), first + 90 * k, 1e-6) << k;  // the space takes no slot
    EXPECT_NEAR(letter->y(), 333, 1e-6);
  }
  ASSERT_TRUE(waitFor([&] { return page->canClick(); }));
  EXPECT_EQ(page->letters()->numChildren(), 0) << "the letters stayed for the next question";
  EXPECT_EQ(page->word(), "Ice cream");
}

// Each letter waits for the previous letter's sound: one letter on screen while "sd_i" plays.
TEST_F(Review, TheNextLetterWaitsForTheSoundOfTheOneBefore) {
  build({"Egg"});
  enter();
  choose(kCategoryFood);
  tapOn(*page->rightCard());
  ASSERT_TRUE(waitFor([&] { return page->letters()->numChildren() == 1; }));
  auto live = SoundCtrller::getInstance().liveFx("sd_e");
  ASSERT_TRUE(live) << "the first letter's sound";
  h.frames(3);
  EXPECT_EQ(page->letters()->numChildren(), 1);
  ASSERT_TRUE(waitFor([&] { return !SoundCtrller::getInstance().liveFx("sd_e"); }));
  h.frames(2);
  EXPECT_EQ(page->letters()->numChildren(), 2);
}

TEST_F(Review, TheThirdRightAnswerReportsTheDailyTask) {
  todaysTasks({16, 2, 3});
  build({"Red", "Blue"});
  enter();
  choose(kCategoryFood);
  answerRight();
  answerRight();
  EXPECT_FALSE(taskDone(DailyTaskController::TASK_REVIEW_3_CARDS));
  tapOn(*page->rightCard());
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_REVIEW_3_CARDS));
  EXPECT_EQ(counter("r").text(), "03");
}

// The home button stops the quiz at once wherever it is: no letter, sound, tick or question follows; the
// page sends "GoMap" after its pulse and, once the shell has taken it off, is back as it was built.
enum class Moment { WhileTheWordIsRead, WhileCardsFall, WhileSpelling, WhileTheWholeWordIsSaid };

std::string momentName(const ::testing::TestParamInfo<Moment>& info) {
  constexpr const char* kNames[] = {"WhileTheWordIsRead", "WhileCardsFall", "WhileSpelling", "WhileTheWholeWordIsSaid"};
  return kNames[static_cast<int>(info.param)];
}

class ReviewHome : public Review, public ::testing::WithParamInterface<Moment> {
 protected:
  // Plays up to the moment; false when it never came.
  bool reach(Moment m) {
    auto& laba = child("btnLaba");
    if (m == Moment::WhileTheWordIsRead) {
      // The next question's word: answer the first, wait for the speaker to read again.
      answerRight();
      tapOn(laba);
      return laba.currentFrame() == 2;
    }
    tapOn(*page->rightCard());
    if (m == Moment::WhileCardsFall) {
      h.wait(300);
      return !page->letters()->numChildren();
    }
    if (m == Moment::WhileSpelling) return waitFor([&] { return page->letters()->numChildren() == 1; });
    const std::string whole = heard(page->word());
    const size_t mark = sound->playedSince(0).size();
    return waitFor([&] {
      auto ids = played(mark);
      return std::find(ids.begin(), ids.end(), whole) != ids.end();
    });
  }
};

TEST_P(ReviewHome, StopsEverythingAtOnce) {
  build({"Yellow", "Black"});
  enter();
  choose(kCategoryFood);
  ASSERT_TRUE(reach(GetParam()));
  const int letters = page->letters()->numChildren();
  const std::string asked = page->word();
  tapOn(child("btnHome"));
  EXPECT_TRUE(page->isDestroyed());
  const size_t mark = sound->playedSince(0).size();
  EXPECT_EQ(SoundCtrller::getInstance().liveFx("FX_CARD_" + SpokenWord::key(asked)), nullptr);
  h.wait(300);
  EXPECT_EQ(goMap.count, 0) << "before the pulse ended";
  h.wait(200);
  EXPECT_EQ(goMap.count, 1);
  EXPECT_TRUE(goMap.last->bubbles());
  h.wait(8000);
  EXPECT_EQ(played(mark), std::vector<std::string>{});
  EXPECT_EQ(page->letters()->numChildren(), letters);
  EXPECT_EQ(page->word(), asked);
  screen->removeChild(page.get());  // what the shell does on "GoMap"
  EXPECT_FALSE(page->visible());
  EXPECT_EQ(page->letters()->numChildren(), 0);
  for (int i = 1; i <= ReviewPage::kCards; ++i) {
    auto& card = child("card" + std::to_string(i));
    EXPECT_FALSE(card.visible());
    EXPECT_FALSE(rt::Tween::isTweening(&card));
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, ReviewHome,
                         ::testing::Values(Moment::WhileTheWordIsRead, Moment::WhileCardsFall, Moment::WhileSpelling,
                                           Moment::WhileTheWholeWordIsSaid),
                         momentName);

// The carousels' hidden review button would open the page as a pop-up: the heads-up layer hides while it is
// up, the page slides up over the screen and down out of the pop-up layer, and never asks for the back button.
TEST_F(Review, ThePopupEntryHidesTheHeadsUpLayerWhileThePageIsUp) {
  build({"Red"});
  auto popups = std::make_shared<rt::DisplayContainer>();
  h.stage().addChild(popups);
  GameData::popupContainer = popups;
  auto& hooks = SelectHooks::instance();
  auto saved = hooks.setHudVisible;
  std::vector<bool> hud;
  hooks.setHudVisible = [&](bool visible) { hud.push_back(visible); };
  EventCount popupShowed;
  popupShowed.listen(h.stage(), MainApp::POPUP_SHOWED);
  page->show();
  EXPECT_EQ(page->parent(), popups.get());
  EXPECT_EQ(hud, std::vector<bool>{false});
  EXPECT_DOUBLE_EQ(page->y(), 1080);
  h.wait(900);
  EXPECT_DOUBLE_EQ(page->y(), ScreenSolution::getInstance().yOffset);
  page->onClose();
  EXPECT_EQ(hud, (std::vector<bool>{false, true}));
  h.wait(900);
  EXPECT_EQ(page->parent(), nullptr);
  EXPECT_EQ(popupShowed.count, 0);
  hooks.setHudVisible = saved;
  GameData::popupContainer.reset();
  h.stage().removeChild(popups.get());
}

// The spelled letter is the main package's 52-frame art symbol "Letter"; the letters part's tracing view
// of the same name is another class and never made by that name.
TEST_F(Review, TheLetterSymbolIsArtNotTheTracingView) {
  auto letter = rt::ClassRegistry::instance().create<rt::MovieClip>(ReviewPage::LETTER_SYMBOL);
  ASSERT_TRUE(letter);
  EXPECT_EQ(letter->totalFrames(), 52);
  EXPECT_EQ(dynamic_cast<Letter*>(letter.get()), nullptr);
}
