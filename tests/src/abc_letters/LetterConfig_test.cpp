/*
 * Compares each letter's settings with a table, then plays reward clips tap by tap. For the second
 * part open() sets up sound, touch, ticker and screen, loads one letter package and hands its
 * `animal` clip to the config's handleAnimation(); from there the config drives the clip and
 * listens to taps only while it waits. The tests alternate tap() and waitingForTap() and read the
 * clip's frame, the sounds since a mark and the count of DEMO_COMPLETE events. Sound, ticker and
 * screen are process-wide, so open() sets them up afresh and TearDown stops the config and the
 * sounds.
 */
#include "abc_letters/LetterConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "MouseTouch.h"
#include "abc_letters/lettersConfig/LetterF.h"
#include "abc_letters/lettersConfig/LetterG.h"
#include "abc_letters/lettersConfig/LetterRefs.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/app/MainQueue.h"
#include "runtime/app/Random.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/testing/Harness.h"

namespace {

// Each letter's settings, as the letters part specifies them: word, colour, width, click effects.
struct SettingsRow {
  char letter;
  const char* word;
  uint32_t color;
  double thickness;
  // In the default cycle the effects lie on the frames after 2, so the 2 of A means frames 3 and
  // 4.
  int clickEffects;
};
// The rows must stay in alphabetical order, because the test looks up letter n at index n - 1: n =
// 7 finds G with its width of 400.
constexpr SettingsRow kSettings[] = {
    {'A', "FX_CARD_APPLE", 0x9F75BF, 200, 2},    {'B', "FX_CARD_BALL", 0xFFFBD4, 200, 1},
    {'C', "FX_CARD_CAKE", 0x9F75BF, 200, 1},     {'D', "FX_CARD_DRUM", 0xFFFBD4, 200, 1},
    {'E', "FX_CARD_ELEPHANT", 0xD7FFFB, 200, 1}, {'F', "FX_CARD_FLOWER", 0xFFFBD4, 200, 1},
    {'G', "FX_CARD_GIFT", 0x9F75BF, 400, 1},     {'H', "FX_CARD_HIPPO", 0xFFFBD4, 200, 1},
    {'I', "FX_CARD_ICE_CREAM", 0x9F75BF, 200, 1}, {'J', "FX_CARD_JUICE", 0x9F75BF, 200, 1},
    {'K', "FX_CARD_KOALA", 0xD7FFFB, 200, 1},    {'L', "FX_CARD_LEAF", 0xD7FFFB, 200, 1},
    {'M', "FX_CARD_MOON", 0xFB7DC0, 200, 1},     {'N', "FX_CARD_NOTE", 0xFB7DC0, 300, 1},
    {'O', "FX_CARD_OWL", 0xD7FFFB, 200, 1},      {'P', "FX_CARD_POTATO", 0xFFFBD4, 200, 2},
    {'Q', "FX_CARD_QUEEN", 0xFFFBD4, 200, 1},    {'R', "FX_CARD_ROCKET", 0xFFFBD4, 200, 1},
    {'S', "FX_CARD_SUN", 0xFB7DC0, 200, 1},      {'T', "FX_CARD_TRAIN", 0xFFFBD4, 200, 1},
    {'U', "FX_CARD_UMBRELLA", 0xFB7DC0, 200, 1}, {'V', "FX_CARD_VOLCANO", 0xD6420F, 200, 1},
    {'W', "FX_CARD_WATERMELON", 0x9F75BF, 200, 1}, {'X', "FX_CARD_XYLOPHONE", 0xFFFBD4, 200, 1},
    {'Y', "FX_CARD_YOYO", 0xFFFBD4, 200, 1},     {'Z', "FX_CARD_ZEBRA", 0xD7FFFB, 200, 1},
};

TEST(LetterSettingsTable, EveryLetterHasItsWordColourWidthAndEffects) {
  for (int n = 1; n <= 26; ++n) {
    const SettingsRow& row = kSettings[n - 1];
    SCOPED_TRACE(row.letter);
    auto config = LetterRefs::create(n);
    ASSERT_NE(config, nullptr);
    // Set before the sound names are asked for, as open() does before it starts the cycle; with
    // "A", clickSound() has to give FX_A_CLICK.
    config->letter = std::string(1, row.letter);
    EXPECT_EQ(config->word(), row.word);
    EXPECT_EQ(config->color, row.color);
    EXPECT_EQ(config->thickness, row.thickness);
    EXPECT_EQ(config->effects(), row.clickEffects);
    EXPECT_EQ(config->clickSound(), std::string("FX_") + row.letter + "_CLICK");
  }
  // The two numbers just outside 1..26 give null, not an exception.
  EXPECT_EQ(LetterRefs::create(0), nullptr);
  EXPECT_EQ(LetterRefs::create(27), nullptr);
}

// The reward clip of a built letter package on the stage, driven by that letter's settings on the frame
// ticker, with taps through the stage's hit testing and the recording sound backend.
class Reward : public ::testing::Test {
 protected:
  struct Counter : rt::Object {
    int count = 0;
    void on() { ++count; }
  };

  void open(int number) {
    // The main queue outlives a single test, so it is drained before anything new is set up.
    rt::MainQueue::instance().drain();
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    // A fixed seed makes the random picks of effects and gifts the same in each run.
    rt::Random::instance().seed(5);
    sound = std::make_shared<rt::RecordingSoundBackend>();
    auto library = rt::PackageLoader::loadSync("sound");
    ASSERT_TRUE(library.ok()) << library.error;
    std::map<std::string, std::string> files;
    for (auto& id : library.package->soundIds()) files[id] = library.package->soundFile(id);
    sound->setLibrary(files);
    rt::Sound::setBackend(sound);
    SoundCtrller::getInstance().stopAllFxs();
    MouseTouch::init(h.stage(), "Android", true);
    Ticker::getInstance().init(h.stage());
    ScreenSolution::getInstance().init(h.stage(), 1920, 1080);
    // Packages are named by the small letter and configs by the capital: 7 gives "swfs/g" here and
    // "G" below. The cast is needed because 'a' + number - 1 is an int.
    auto package = rt::PackageLoader::loadSync(std::string("swfs/") + char('a' + number - 1));
    ASSERT_TRUE(package.ok()) << package.error;
    root = std::dynamic_pointer_cast<rt::MovieClip>(package.package->root());
    // The offsets are read after ScreenSolution's init() above, which receives the stage and the
    // canvas size.
    root->setPosition(ScreenSolution::getInstance().xOffset, ScreenSolution::getInstance().yOffset);
    h.stage().addChild(root);
    animal = root->getChild<rt::MovieClip>("animal");
    config = LetterRefs::create(number);
    config->letter = std::string(1, char('A' + number - 1));
    // Connected before handleAnimation() starts the cycle, so that no DEMO_COMPLETE can be missed.
    config->addEventListener(LetterConfig::DEMO_COMPLETE, rt::slot(&Counter::on, &demos));
    config->handleAnimation(animal);
  }

  void TearDown() override {
    // The config is null if open() stopped early. The last test has already destroyed it, so
    // destroy() must bear a second call.
    if (config) config->destroy();
    SoundCtrller::getInstance().stopAllFxs();
    rt::Sound::setBackend(nullptr);
  }

  // Frames until the condition holds (false after `limit` frames).
  bool until(const std::function<bool()>& done, int limit = 600) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // check after the loop covers the state left by the last frame.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      h.frames(1);
    }
    return done();
  }
  // Returns at once if the config is already listening. After a tap it therefore waits for the
  // animation only because the tap has ended the listening.
  bool waitingForTap() { return until([&] { return config->listensToTaps(); }); }
  void tap() {
    // Computed anew for each tap, since the clip's bounds can change with its frame.
    rt::Point p = rt::Harness::centreOf(*animal);
    h.tap(p.x, p.y);
  }
  std::vector<std::string> played(size_t mark) const {
    std::vector<std::string> names;
    for (auto& p : sound->playedSince(mark)) names.push_back(p.name);
    return names;
  }
  int frame() const { return animal->currentFrame(); }

  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  std::shared_ptr<rt::MovieClip> root, animal;
  std::shared_ptr<LetterConfig> config;
  Counter demos;
};

TEST_F(Reward, DefaultCycleShowDemoStayThenEachTapPlaysAnEffectAndComesBack) {
  open(1);  // A: two click effects
  EXPECT_EQ(frame(), 1);
  EXPECT_FALSE(config->listensToTaps());
  tap();
  EXPECT_EQ(frame(), 1) << "a tap during the show does nothing";
  // The clip goes from the show on frame 1 to effect frame 3, then to the stay frame 2.
  // DEMO_COMPLETE comes only when that demo has ended, so the count is still 0 here.
  ASSERT_TRUE(until([&] { return frame() == 3; })) << "the first click effect plays as the demo";
  EXPECT_EQ(demos.count, 0);
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(demos.count, 1);
  std::set<int> effects;
  // Eight taps give the random pick room to show both effects; one tap could prove only one of
  // them.
  for (int n = 0; n < 8; ++n) {
    size_t mark = sound->mark();
    tap();
    EXPECT_EQ(played(mark), (std::vector<std::string>{"FX_APPLE_1", "FX_A_CLICK"})) << "the word first";
    effects.insert(frame());
    EXPECT_FALSE(config->listensToTaps()) << "no taps while the effect runs";
    ASSERT_TRUE(waitingForTap());
    EXPECT_EQ(frame(), 2);
  }
  EXPECT_EQ(effects, (std::set<int>{3, 4})) << "A picks one of its two effects";
  EXPECT_EQ(demos.count, 1) << "DemoComplete once per start";
}

TEST_F(Reward, AlternatingCycleOfMNeverShowsTheStayFrame) {
  open(13);
  ASSERT_TRUE(waitingForTap());
  // M rests on the effect frame it played last, here 3 after the demo, so the first tap leads to 4
  // and the next back to 3.
  EXPECT_EQ(frame(), 3);
  std::vector<int> frames;
  for (int n = 0; n < 4; ++n) {
    size_t mark = sound->mark();
    tap();
    frames.push_back(frame());
    EXPECT_EQ(played(mark), (std::vector<std::string>{"FX_M_CLICK", "FX_CARD_MOON"})) << "the tap sound first";
    ASSERT_TRUE(waitingForTap());
  }
  EXPECT_EQ(frames, (std::vector<int>{4, 3, 4, 3}));
  EXPECT_EQ(demos.count, 1);
}

TEST_F(Reward, GiftsNeverRepeatWithinARunOfFour) {
  open(7);
  // Valid because open(7) creates the config of G.
  auto& g = static_cast<LetterG&>(*config);
  std::vector<int> shown;
  for (int n = 0; n < 8; ++n) {
    // The demo already shows the first gift, so eight gifts take seven taps.
    if (n > 0) tap();
    // Frame 3 alone is not enough: the gift is read from the clip that stepping() returns, which
    // must not be null.
    ASSERT_TRUE(until([&] { return frame() == 3 && config->stepping(); }));
    shown.push_back(config->stepping()->getChild<rt::MovieClip>(LetterG::GIFT)->currentFrame());
    ASSERT_TRUE(waitingForTap());
    EXPECT_EQ(frame(), 2) << "the effect ends on the stay frame";
  }
  EXPECT_EQ(std::set<int>(shown.begin(), shown.begin() + 4), (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::set<int>(shown.begin() + 4, shown.end()), (std::set<int>{1, 2, 3, 4}));
  // Eight gifts use up two orders of four. A full list at this point shows that the gift which
  // empties the order also refills it.
  EXPECT_EQ(g.giftOrder().size(), 4u) << "refilled when it ran empty";
}

TEST_F(Reward, FlowerFinaleAfterElevenTapsAndThePartsStartOver) {
  open(6);
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(frame(), LetterF::PARTS);
  EXPECT_EQ(demos.count, 1);
  auto parts = std::dynamic_pointer_cast<rt::MovieClip>(animal->getChildAt(0));
  for (int n = 1; n <= LetterF::kParts; ++n) {
    tap();
    // Taps 1 to 10 end with the config listening again on PARTS. Tap 11 goes on to FINALE without
    // listening, so waiting for a tap alone would run past the finale.
    ASSERT_TRUE(until([&] { return config->listensToTaps() || frame() == LetterF::FINALE; })) << "tap " << n;
    // Part n stands on its last frame once its tap has played, and stays there while the later
    // parts follow.
    EXPECT_EQ(parts->getChild<rt::MovieClip>("s" + std::to_string(n))->currentFrame(),
              parts->getChild<rt::MovieClip>("s" + std::to_string(n))->totalFrames());
    EXPECT_EQ(frame(), n < LetterF::kParts ? LetterF::PARTS : LetterF::FINALE) << "tap " << n;
  }
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(frame(), LetterF::PARTS);
  // Fetched again because the clip has been through the FINALE frame, and the earlier pointer may
  // no longer be the child on show.
  parts = std::dynamic_pointer_cast<rt::MovieClip>(animal->getChildAt(0));
  for (int n = 1; n <= LetterF::kParts; ++n) EXPECT_EQ(parts->getChild<rt::MovieClip>("s" + std::to_string(n))->currentFrame(), 1);
  EXPECT_EQ(demos.count, 1);
}

TEST_F(Reward, StepThroughCycleOfCRemembersItsDemoAcrossAReplay) {
  open(3);
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(frame(), 3);
  for (int expected : {4, 5, 6, 7}) {
    tap();
    EXPECT_EQ(frame(), expected);
    // The last step is left out: after 7 the config does not wait there but replays the show, and
    // the wait below ends on frame 2.
    if (expected < 7) ASSERT_TRUE(waitingForTap());
  }
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(frame(), 2) << "after 7 the show replays and the stay frame waits";
  // A replay keeps the same config. The animal and the clip inside it have separate playheads, so
  // both are set back to 1 before handleAnimation() starts again.
  config->reset();
  animal->gotoAndStop(1);
  std::dynamic_pointer_cast<rt::MovieClip>(animal->getChildAt(0))->gotoAndStop(1);
  config->handleAnimation(animal);
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(frame(), 2) << "the show leads straight to the stay frame";
  EXPECT_EQ(demos.count, 1) << "no DemoComplete before the first tap's animation";
  // On this second start the tap's animation stands in for the demo, and its end sends the second
  // DEMO_COMPLETE.
  tap();
  ASSERT_TRUE(waitingForTap());
  EXPECT_EQ(demos.count, 2);
}

TEST_F(Reward, DestroyStopsTheCycleAndItsTaps) {
  open(2);
  ASSERT_TRUE(waitingForTap());
  config->destroy();
  size_t mark = sound->mark();
  tap();
  // Gives an effect or sound that was merely delayed time to appear.
  h.frames(60);
  EXPECT_TRUE(played(mark).empty());
  EXPECT_EQ(frame(), 2);
}

}  // namespace
