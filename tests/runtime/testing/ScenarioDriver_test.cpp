/*
 * Plays text scripts through ScenarioDriver on an 800 by 600 harness stage and checks the taps
 * that reach a button, the return code and the error text. The driver turns script points and
 * paths into input, hit testing picks the target, and the harness clock moves on frame by frame.
 * Stage and clock belong to the fixture and carry over between run() calls, while each call has
 * its own driver. Path lookup and frame timing are also checked directly on the harness.
 */
#include "runtime/testing/ScenarioDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "runtime/display/Shape.h"

using namespace rt;

namespace {

// A stage with a panel holding two named buttons; taps on "ok" count and bubble a "Done" event.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = std::make_shared<DisplayContainer>();
    panel->setName("panel");
    // On the stage, ok then covers x 100 to 300 and cancel x 400 to 600, both at y 100 to 200. The
    // points in the scripts rely on this.
    panel->setPosition(100, 100);
    ok = button("ok", 0, 0);
    cancel = button("cancel", 300, 0);
    ok->addEventListener(PointerEvent::TOUCH_TAP, [this](Event&) {
      ++taps;
      ok->dispatchEvent(Event("Done", true));
    });
    h.stage().addChild(panel);
  }

  std::shared_ptr<DisplayContainer> button(const std::string& name, double x, double y) {
    auto b = std::make_shared<DisplayContainer>();
    b->setName(name);
    b->setPosition(x, y);
    b->graphics().beginFill(0x3366ff);
    b->graphics().drawRect(0, 0, 200, 100);
    panel->addChild(b);
    return b;
  }

  int run(const std::string& script, std::string* err = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    // The design size is read on each call, so a test can change the frame between two runs.
    ScenarioDriver d(h, {.shotsDir = ::testing::TempDir(), .designWidth = designW, .designHeight = designH,
                         .out = &out});
    testing::internal::CaptureStderr();
    int rc = d.run(in, "t.txt");
    std::string e = testing::internal::GetCapturedStderr();
    if (err) *err = e;
    return rc;
  }

  Harness h{800, 600};
  double designW = 800, designH = 600;  // the frame of the scripts' points: the stage itself
  std::shared_ptr<DisplayContainer> panel, ok, cancel;
  int taps = 0;
};

}  // namespace

TEST_F(DriverTest, PlaysCommandsThroughRealHitTesting) {
  EXPECT_EQ(run("tapon */ok\n# a comment\ntap 150 150\nexpect panel/ok x 0\nexpect-event Done\n"
                "expect-exists */cancel\nexpect-absent */missing\nwait 100\n"),
            0);
  EXPECT_EQ(taps, 2);
  // Ten frames last 166.67 ms, and the whole-number clock reads 166.
  EXPECT_EQ(h.clock().now(), 10 * 1000 / 60);  // two taps of two frames, then six frames for 100 ms
}

TEST_F(DriverTest, ScriptPointsAreInTheDesignFrameFittedToTheStage) {
  designW = 400, designH = 300;  // fitted to 800 x 600: twice as large
  EXPECT_EQ(run("tap 40 40\n"), 0);
  EXPECT_EQ(taps, 0) << "(80, 80) is beside the ok button";
  // At scale 2 the short drag goes from (150, 150) to (152, 152), stays on ok and counts as a tap.
  // The last drag starts on cancel, so it adds none.
  EXPECT_EQ(run("tap 75 75\ndrag 75 75 76 76 100\ndragon */cancel 75,75 100\n"), 0);
  EXPECT_EQ(taps, 2) << "(150, 150) is on it, a tap and a short drag end there";
  designW = 800, designH = 300;  // a wider frame: scale 1, centred with 150 px above and below
  // With the 150 px offset this lands at (150, 150), on ok.
  EXPECT_EQ(run("tap 150 0\n"), 0);
  EXPECT_EQ(taps, 3);
}

TEST_F(DriverTest, FailuresNameTheLineWhatWasExpectedAndWhatWasFound) {
  struct Case {
    std::string script;
    std::string message;
  } cases[] = {
      {"wait 10\nexpect panel/ok x 5\n", "t.txt:2: expect panel/ok x 5: expected x 5, found 0"},
      {"expect-exists */nothing\n", "t.txt:1: expect-exists */nothing: expected an object at */nothing, found none"},
      {"expect-event Done\n", "expected an event Done, found none"},
      {"tap 1\n", "usage: tap X Y"},
      {"jump 1 2\n", "t.txt:1: jump 1 2: unknown command"},
      {"frames many\n", "expected a number for N, found \"many\""},
      {"expect-absent panel/ok\n", "expected nothing visible at panel/ok, found DisplayContainer"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_EQ(run(c.script, &err), 1) << c.script;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST_F(DriverTest, PathsMatchNamesClassesAndChains) {
  EXPECT_EQ(h.find("panel/ok"), ok);
  EXPECT_EQ(h.find("*/ok"), ok);
  // The class name stands for the panel here, which leaves the leading * nothing to match, so *
  // may stand for no level at all.
  EXPECT_EQ(h.find("*/DisplayContainer/cancel"), cancel);
  EXPECT_EQ(h.find("ok"), nullptr);  // paths start at the stage's children
  // The first visible match from the top of the drawing order.
  EXPECT_EQ(h.find("panel/*"), cancel);
  cancel->setVisible(false);
  EXPECT_EQ(h.find("panel/*"), ok);
  // These are panel, ok and the hidden cancel: findAll counts hidden objects, while find passes
  // over them.
  EXPECT_EQ(h.findAll("*/DisplayContainer").size(), 3u);
}

TEST(HarnessClock, SixtyFramesAreExactlyOneSecondAndAnyDtRuns) {
  Harness h;
  uint32_t sum = 0;
  // A frame of 1000 / 60 ms is not a whole number. Steps of 16 ms would add up to 960 and steps of
  // 17 ms to 1020, so the steps have to vary to reach exactly 1000.
  for (int i = 0; i < 60; ++i) h.frames(1), sum += h.loop().lastDt();
  EXPECT_EQ(h.clock().now(), 1000u);
  EXPECT_EQ(sum, 1000u);
  h.advance(0);
  EXPECT_EQ(h.loop().lastDt(), 0u);
  // A step of 10,000 seconds comes through whole, with no upper limit put on it.
  h.advance(1e7);
  EXPECT_EQ(h.loop().lastDt(), 10000000u);
}

TEST_F(DriverTest, ExpectNoMissesNamesEveryMissOfTheScenario) {
  EXPECT_EQ(run("expect-no-misses\n"), 0);
  std::string err;
  panel->child("lid");  // a required child the art lacks
  // The miss on "lid" came before run() built its driver, so it is not counted.
  EXPECT_EQ(run("expect-no-misses\n", &err), 0);  // a new scenario counts from its start
  EXPECT_EQ(run("tapon */ok\nexpect-no-misses\n", &err), 0);
  testing::internal::CaptureStderr();
  std::istringstream in("frames 1\nexpect-no-misses\n");
  // Built by hand rather than through run(), because the miss on "hinge" has to fall between the
  // driver's construction and its run. It is counted, so counting starts at construction.
  ScenarioDriver d(h, {});
  panel->child("hinge");
  int rc = d.run(in, "t.txt");
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("t.txt:2: expect-no-misses: expected no asset misses, found 1: missing child \"hinge\" in "
                     "DisplayContainer \"panel\""),
            std::string::npos)
      << err;
}
