/*
 * Runs short scripts against a small stage to check the commands that addPlatformCommands gives a
 * ScenarioDriver: dialogs, sound, mute and store. A tap reaches a button's listener, which calls
 * System or the recording backend, and a later command reads the resulting state back. Each run()
 * builds a new driver over the same harness, so open dialogs and the mute state carry over between
 * scripts of one test. What the commands print gathers in out, while failures are read from
 * stderr.
 */
#include "runtime/testing/PlatformCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/window/Dialog.h"
#include "runtime/app/MainQueue.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/store/Store.h"
#include "runtime/system/System.h"

using namespace rt;

namespace {

const std::string kSoundDir = std::string(QUILL_FIXTURES) + "/sound";
constexpr const char* kQuitTitle = "Quit the game?";

// A stage with three buttons: "quit" asks a question, "play" plays CLICK, "mute" mutes everything; music
// plays from the start. The recording backend and the platform commands are set up as a headless run does.
class PlatformCommandsTest : public ::testing::Test, public Object {
 protected:
  void SetUp() override {
    // Callbacks left by an earlier test run now, before the state they might touch is set up
    // again.
    MainQueue::instance().drain();
    System::reset();
    sound = std::make_shared<RecordingSoundBackend>();
    sound->setLibrary({{"CLICK", "click.wav"}, {"TUNE", "tone.ogg"}}, kSoundDir);
    Sound::setBackend(sound);
    sound->play(SoundSource::id("CLICK"));  // before the scenario: never counted
    sound->playMusic(SoundSource::id("TUNE"));
    button("quit", 0, [this] {
      System::confirm(kQuitTitle, "Sure?", "Yes", "No", slot(&PlatformCommandsTest::onAnswer, this));
    });
    button("play", 200, [this] { sound->play(SoundSource::id("CLICK")); });
    button("mute", 400, [this] { sound->setMuted(true); });
  }
  void TearDown() override {
    Sound::setBackend(nullptr);
    // The fixture still exists at this point, so a queued answer bound to it can be delivered;
    // after the test body and this call it could not be.
    MainQueue::instance().drain();
    System::reset();
  }
  void button(const std::string& name, double x, std::function<void()> onTap) {
    auto b = std::make_shared<DisplayContainer>();
    b->setName(name);
    // Buttons are 100 wide and stand at x 0, 200 and 400, so they never overlap and a tap on one
    // can't hit another.
    b->setPosition(x, 0);
    b->graphics().beginFill(0x3366ff);
    b->graphics().drawRect(0, 0, 100, 100);
    b->addEventListener(PointerEvent::TOUCH_TAP, [onTap](Event&) { onTap(); });
    h.stage().addChild(b);
  }
  void onAnswer(bool yes) { answers.push_back(yes); }

  // Plays the script; the error line (stderr) goes to *err.
  int run(const std::string& script, std::string* err = nullptr) {
    std::istringstream in(script);
    ScenarioDriver d(h, {.shotsDir = ::testing::TempDir(), .designWidth = 800, .designHeight = 600, .out = &out});
    // The commands belong to one driver, so they are added on each run. They share out with the
    // driver, and the output of successive runs in a test is joined there.
    addPlatformCommands(d, &out);
    // googletest allows one stderr capture at a time, so the capture is closed right after the
    // run, even when the caller passes no err.
    testing::internal::CaptureStderr();
    int rc = d.run(in, "t.txt");
    std::string e = testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return rc;
  }

  Harness h{800, 600};
  std::shared_ptr<RecordingSoundBackend> sound;
  std::vector<bool> answers;
  std::ostringstream out;
};

}  // namespace

TEST_F(PlatformCommandsTest, DialogIsSeenByItsTitleAndAnsweredThroughTheQueue) {
  // Three spaces in the script still match the single one in the title, so the spacing between
  // words does not count.
  EXPECT_EQ(run("tapon quit\nexpect-dialog Quit   the game?\nanswer no\n"), 0);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "answer runs a frame, so the answer has arrived";
  EXPECT_EQ(Dialog::open(), nullptr);
  // Two taps leave two dialogs pending. The first answer closes the older one, the second dialog
  // then shows under the same title, and both yes answers follow the earlier no.
  EXPECT_EQ(run("tapon quit\ntapon quit\nanswer yes\nexpect-dialog Quit the game?\nanswer yes\n"), 0);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
}

TEST_F(PlatformCommandsTest, FailuresNameWhatWasExpectedAndFound) {
  struct Case {
    const char* script;
    const char* error;
  };
  // A failing script returns 1, and its message is searched for anywhere in stderr, so a row may
  // leave out the leading file and line. The row that finds no sound at all shows that neither the
  // click in SetUp nor the one from the row before counts in a new run.
  const Case cases[] = {
      {"expect-dialog Quit?\n", "expect-dialog Quit?: expected a dialog \"Quit?\", found none"},
      {"tapon quit\nexpect-dialog Other title\n",
       "expect-dialog Other title: expected a dialog \"Other title\", found \"Quit the game?\""},
      {"expect-dialog\n", "usage: expect-dialog TITLE"},
      {"answer yes\n", "answer yes: expected a dialog to answer, found none"},
      {"answer maybe\n", "usage: answer yes|no"},
      {"expect-mute true\n", "expect-mute true: expected mute true, found false"},
      {"tapon mute\nexpect-mute false\n", "expected mute false, found true"},
      {"expect-mute\n", "usage: expect-mute true|false"},
      {"tapon play\nexpect-sound FX_NOPE\n", "expected the sound FX_NOPE, found CLICK"},
      {"expect-sound CLICK\n", "expected the sound CLICK, found (none)"},
      {"sounds extra\n", "usage: sounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Undoes what the row before left behind. The "Other title" row ends with its dialog still
    // open, and without this the later "answer yes" would succeed instead of finding none.
    Dialog::reset();
    sound->setMuted(false);
    std::string err;
    EXPECT_EQ(run(c.script, &err), 1);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
}

TEST_F(PlatformCommandsTest, MuteFollowsTheMusicAndEveryLiveEffect) {
  EXPECT_EQ(run("tapon play\nexpect-mute false\ntapon mute\nexpect-mute true\n"), 0);
  sound->setMuted(false);
  // Stopping everything makes the music started next the one live sound, so its volume alone
  // decides the first check below.
  sound->stopAll();
  SoundHandle quiet = sound->playMusic(SoundSource::id("TUNE"));
  sound->setVolume(quiet, 0);
  EXPECT_EQ(run("expect-mute true\n"), 0) << "music at volume 0 counts as mute";
  EXPECT_EQ(run("tapon play\nexpect-mute false\n"), 0) << "one audible effect is enough to be heard";
}

TEST_F(PlatformCommandsTest, SoundsListsThePlaysSinceTheLastListing) {
  // Each listing starts afresh: the first prints one CLICK, the second (none), the third the two
  // plays made after it. The closing expect-sound still finds CLICK, so it is not bound to the
  // plays since the last listing.
  EXPECT_EQ(run("tapon play\nsounds\nsounds\ntapon play\ntapon play\nsounds\nexpect-sound CLICK\n"), 0);
  EXPECT_EQ(out.str(), "CLICK\n(none)\nCLICK CLICK\n");
}

TEST_F(PlatformCommandsTest, SoundCommandsNeedTheRecordingBackend) {
  // The fixture keeps its pointer to the recording backend, but the commands go by the one
  // installed in Sound, so they must refuse.
  Sound::setBackend(nullptr);
  for (const char* script : {"sounds\n", "expect-sound CLICK\n", "expect-mute true\n"}) {
    std::string err;
    EXPECT_EQ(run(script, &err), 1) << script;
    EXPECT_NE(err.find("expected the recording sound backend, found another backend"), std::string::npos) << err;
  }
}

TEST_F(PlatformCommandsTest, StoreCommandsReadTheRecordTheAppHolds) {
  Store::setDataDir(":memory:");
  auto record = Store::open("coins_test");
  record->set("money", 12);
  record->set("gameCount", nlohmann::json::array({0, 3}));
  // Values are compared as JSON, not as text: 3.0 equals the stored integer 3, and the space in
  // [0, 3] makes no difference. The pointer /gameCount/1 picks the second element.
  EXPECT_EQ(run("store coins_test\nexpect-store coins_test /money 12\nexpect-store coins_test /gameCount/1 3.0\n"
                "expect-store coins_test /gameCount [0, 3]\n"),
            0);
  // Keys print in sorted order, although money was set first. The passing expect-store commands
  // add nothing to out.
  EXPECT_EQ(out.str(), "{\"gameCount\":[0,3],\"money\":12}\n");
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"expect-store coins_test /money 13\n", "expected /money 13, found 12"},
      {"expect-store coins_test /lives 1\n", "expected /lives in coins_test, found none"},
      {"expect-store coins_test money 1\n", "expected a JSON pointer such as /money, found money"},
      {"expect-store coins_test /money {oops\n", "expected a JSON value, found {oops"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(run(c.script, &err), 1);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
  // The checks above are EXPECTs, which let the test go on after a failure, so the static store is
  // still reset for the next test.
  Store::resetForTests();
}
