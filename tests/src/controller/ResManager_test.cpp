/*
 * Loads packages through the shared ResManager and checks what its listeners hear. Loading is
 * asynchronous: loadFile returns first, and a loaded or error event arrives later while the test
 * drains the main queue until enough events have come in or ten seconds have passed. As the
 * manager is shared by the tests, each one has to end with no load running and no listener
 * registered.
 */
#include "controller/ResManager.h"

#include <gtest/gtest.h>

#include "events/ResEvent.h"
#include "log.h"
#include "runtime/app/MainQueue.h"
#include "tests/runtime/assets/TestPackages.h"
#include "tests/support/DrainUntil.h"

namespace {

constexpr int kLoadTimeoutMs = 10000;
constexpr int kQuietMs = 200;

// Hears ResManager's events: the symbol of each loaded root, and each error text.
struct Caller : rt::Object {
  std::vector<std::string> loaded;
  std::vector<std::string> errors;

  void listen() {
    ResManager::getInstance().addEventListener(ResEvent::FILE_LOADED, rt::slot(&Caller::onLoaded, this));
    ResManager::getInstance().addEventListener(ResEvent::FILE_ERROR, rt::slot(&Caller::onError, this));
  }
  void onLoaded(ResEvent& e) { loaded.push_back(e.content ? e.content->symbolName() : "null"); }
  void onError(ResEvent& e) { errors.push_back(e.error); }
  size_t heard() const { return loaded.size() + errors.size(); }
};

class ResManagerTest : public ::testing::Test {
 protected:
  // Work left in the queue by an earlier test is run off first, so it cannot reach the listeners
  // this test is about to add.
  void SetUp() override { rt::MainQueue::instance().drain(); }
  void TearDown() override {
    // The wait comes before the listeners go: a load still running here could otherwise deliver
    // its event to the next test's listeners.
    rt::test::drainUntil([] { return !ResManager::getInstance().loading(); }, kLoadTimeoutMs);
    ResManager::getInstance().removeAllEventListeners();
  }
  // Loaded and error events both count, so a load that ends the wrong way fails the later checks
  // at once instead of using up the whole timeout.
  bool waitFor(const Caller& caller, size_t events) {
    return rt::test::drainUntil([&] { return caller.heard() >= events; }, kLoadTimeoutMs);
  }

  const std::string demo = testpkg::fixture("demo");
  const std::string timeline = testpkg::fixture("timeline");
};

}  // namespace

TEST_F(ResManagerTest, LoadedPackageAnnouncesItsRootToEveryListener) {
  Caller first, second;
  ResManager::getInstance().loadFile(demo);
  // Listening may start after loadFile because the event is delivered later; both callers still
  // hear this load.
  first.listen();
  second.listen();
  EXPECT_EQ(first.heard(), 0u) << "nothing arrives inside loadFile";
  ASSERT_TRUE(waitFor(first, 1));
  EXPECT_EQ(first.loaded, std::vector<std::string>{"DemoScene"});
  EXPECT_EQ(second.loaded, std::vector<std::string>{"DemoScene"});
  EXPECT_TRUE(first.errors.empty());
}

TEST_F(ResManagerTest, ListenerThatStaysRegisteredHearsTheNextLoadToo) {
  Caller caller;
  caller.listen();
  ResManager::getInstance().loadFile(demo);
  ASSERT_TRUE(waitFor(caller, 1));
  ResManager::getInstance().loadFile(demo);
  ASSERT_TRUE(waitFor(caller, 2));
  EXPECT_EQ(caller.loaded, (std::vector<std::string>{"DemoScene", "DemoScene"}));
}

TEST_F(ResManagerTest, FailedLoadTellsTheCallerAndTheLog) {
  Caller caller;
  caller.listen();
  LogCapture logged;
  ResManager::getInstance().loadFile("swfs/no_such_package");
  ASSERT_TRUE(waitFor(caller, 1));
  ASSERT_EQ(caller.errors.size(), 1u);
  EXPECT_NE(caller.errors[0].find("no_such_package"), std::string::npos) << caller.errors[0];
  EXPECT_TRUE(caller.loaded.empty());
  EXPECT_TRUE(logged.contains("[ResManager] Error: "));
}

// Only the newest load reaches a caller, whether the replaced one would have succeeded or failed.
TEST_F(ResManagerTest, ReplacedLoadDeliversToNoOne) {
  struct Case {
    const char* name;
    std::string replaced;
  };
  for (const Case& c : {Case{"a load that would succeed", demo}, Case{"a load that would fail", "swfs/missing"}}) {
    SCOPED_TRACE(c.name);
    Caller caller;
    caller.listen();
    ResManager::getInstance().loadFile(c.replaced);
    ResManager::getInstance().loadFile(timeline);
    ASSERT_TRUE(waitFor(caller, 1));
    // The first event alone would not show that the replaced load is silent, since its result
    // might come in second. Draining for another 200 ms gives a late one time to appear.
    rt::test::drainFor(kQuietMs);
    EXPECT_EQ(caller.loaded, std::vector<std::string>{"Main"});
    EXPECT_TRUE(caller.errors.empty());
    ResManager::getInstance().removeAllEventListeners();
  }
}
