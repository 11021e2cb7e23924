/*
 * Checks the loader's contract: a background load reports back only when the main queue is
 * drained, while loadSync returns its result directly. The asynchronous tests start a load, wait
 * until something is posted, and then drain the queue to let the receiver run. Successful packages
 * are cached by path for the whole run, and failures are not. The queue, cache and root folder are
 * shared state, which the tests drain or restore.
 */
#include "runtime/assets/PackageLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/app/MainQueue.h"
#include "tests/runtime/assets/TestPackages.h"

using namespace rt;

namespace {

// Waits (bounded, not timed) until the worker has posted something to the main queue.
bool waitForPostedCompletion() {
  // Sleeps at least 1 ms up to 10000 times, so it gives up after ten seconds or more. It does not
  // drain the queue, which lets callers check that nothing has been delivered yet.
  for (int i = 0; i < 10000 && MainQueue::instance().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return !MainQueue::instance().empty();
}

// The optional counter lives outside the receiver, so calls can still be counted after the
// receiver is destroyed.
struct Receiver : Object {
  explicit Receiver(int* counter = nullptr) : counter(counter) {}
  void onLoaded(const PackageResult& r) {
    ++calls;
    if (counter) ++*counter;
    result = r;
  }
  int* counter;
  int calls = 0;
  PackageResult result;
};

class PackageLoaderTest : public ::testing::Test {
 protected:
  // A completion left in the shared queue would end the next test's wait at once, before its own
  // load had finished.
  void SetUp() override { MainQueue::instance().drain(); }
  void TearDown() override { MainQueue::instance().drain(); }
};

const char* kSmall = R"({"format": 1, "root": "A", "symbols": {"A": {"frames": 3}}})";

TEST_F(PackageLoaderTest, CompletionArrivesOnlyThroughTheMainQueue) {
  testpkg::TempPackage doc(kSmall);
  Receiver r;
  PackageLoader::load(doc.path(), slot(&Receiver::onLoaded, &r));
  ASSERT_TRUE(waitForPostedCompletion());
  EXPECT_EQ(r.calls, 0);
  MainQueue::instance().drain();
  ASSERT_EQ(r.calls, 1);
  ASSERT_TRUE(r.result.ok()) << r.result.error;
  EXPECT_EQ(r.result.package->path(), doc.path());
  EXPECT_EQ(r.result.package->rootSymbol(), "A");

  // Loaded once, cached for the run: a second load gives the same package, still through the queue.
  Receiver again;
  PackageLoader::load(doc.path(), slot(&Receiver::onLoaded, &again));
  EXPECT_EQ(again.calls, 0);
  MainQueue::instance().drain();
  EXPECT_EQ(again.result.package, r.result.package);
  EXPECT_EQ(PackageLoader::loadSync(doc.path()).package, r.result.package);
}

TEST_F(PackageLoaderTest, DestroyedReceiverOrCancelledLoadGetsNothing) {
  testpkg::TempPackage doc(kSmall);
  int goneCalls = 0;
  auto gone = std::make_unique<Receiver>(&goneCalls);
  PackageLoader::load(doc.path(), slot(&Receiver::onLoaded, gone.get()));
  // It does not matter whether the worker finishes before or after this reset, because delivery
  // waits for the drain below.
  gone.reset();
  int cancelledCalls = 0;
  Receiver cancelled(&cancelledCalls);
  auto handle = PackageLoader::load(doc.path(), slot(&Receiver::onLoaded, &cancelled));
  handle.cancel();
  ASSERT_TRUE(waitForPostedCompletion());
  MainQueue::instance().drain();
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_TRUE(PackageLoader::cached(doc.path()));  // the load itself still completed
}

TEST_F(PackageLoaderTest, MissingPackageGivesAFailureNotice) {
  Receiver r;
  PackageLoader::load("/nonexistent/quill/package", slot(&Receiver::onLoaded, &r));
  ASSERT_TRUE(waitForPostedCompletion());
  MainQueue::instance().drain();
  ASSERT_EQ(r.calls, 1);
  EXPECT_FALSE(r.result.ok());
  EXPECT_EQ(r.result.error, "/nonexistent/quill/package/package.json: package not found");
  EXPECT_FALSE(PackageLoader::cached("/nonexistent/quill/package"));
}

TEST_F(PackageLoaderTest, RelativePathsResolveAgainstTheRootAndSoundsMapToFiles) {
  auto saved = PackageLoader::root();
  PackageLoader::setRoot(QUILL_FIXTURES);
  PackageResult r = PackageLoader::loadSync("packages/sound");
  // Restored before the first ASSERT, which returns early on failure and would otherwise leave the
  // fixture root set for later tests.
  PackageLoader::setRoot(saved);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.package->path(), "packages/sound");
  // The package's path stays as it was given, but sound files come back with the root in front,
  // even though the root has been switched back by now.
  EXPECT_EQ(r.package->soundFile("FX_CLICK"), std::string(QUILL_FIXTURES) + "/packages/sound/fx/click.wav");
  EXPECT_EQ(r.package->soundFile("FX_NONE"), "");
  EXPECT_FALSE(r.package->root());  // a pure sound library has no root
}

}  // namespace
