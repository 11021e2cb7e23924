// The headless harness waits for completions that will come, and only for those: a load delivered
// leaves nothing to wait for, and a server that never answers holds the run once, not every frame.
#include <gtest/gtest.h>

#include "runtime/app/MainQueue.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/net/Http.h"
#include "runtime/testing/Harness.h"
#include "tests/runtime/assets/TestPackages.h"
#include "tests/support/LoopbackServer.h"

using namespace rt;

namespace {

constexpr double kWaitMs = 3000;      // as in headless app runs
constexpr double kShortWaitMs = 200;  // for the server that never answers
constexpr int kLoadRounds = 300;      // the race this guards against showed in about one run in four
constexpr int kMaxFramesPerLoad = 600;
constexpr int kFramesWhileStalled = 60;
constexpr int kHoldMs = 20000;

struct Receiver : Object {
  int calls = 0;
  void onLoaded(const PackageResult&) { ++calls; }
  void onAnswer(const HttpResult&) { ++calls; }
};

TEST(HarnessNetworkWait, ALoadJustDeliveredLeavesNoFrameWaitingForIt) {
  Harness h;
  h.setNetworkWait(kWaitMs);
  testpkg::TempPackage package(R"({"format": 1, "root": "A", "symbols": {"A": {"frames": 3}}})");
  Receiver receiver;
  for (int round = 0; round < kLoadRounds; ++round) {
    PackageLoader::clearCache();
    PackageLoader::load(package.path(), slot(&Receiver::onLoaded, &receiver));
    for (int f = 0; f < kMaxFramesPerLoad && receiver.calls == round; ++f) h.frames(1);
    ASSERT_EQ(receiver.calls, round + 1);
    h.frames(1);  // the frame right after the delivery
  }
  EXPECT_EQ(h.networkStalls(), 0);
  EXPECT_EQ(PackageLoader::inFlight(), 0);
}

TEST(HarnessNetworkWait, AServerThatNeverAnswersHoldsTheRunOnceThenFramesMoveOn) {
  test::LoopbackServer server;
  server.routes().Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
    server.holdUntilReleased(kHoldMs);
    res.set_content("{}", "application/json");
  });
  server.start();
  Harness h;
  h.setNetworkWait(kShortWaitMs);
  Receiver receiver;
  HttpRequest request = Http::get(server.url("/silent"), slot(&Receiver::onAnswer, &receiver));
  h.frames(kFramesWhileStalled);
  EXPECT_EQ(h.networkStalls(), 1);
  EXPECT_EQ(receiver.calls, 0);

  // A request nobody awaits any more (its receiver gone) is not waited for at all.
  {
    auto gone = std::make_shared<Receiver>();
    Http::get(server.url("/silent"), slot(&Receiver::onAnswer, gone.get()));
  }
  h.frames(kFramesWhileStalled);
  EXPECT_EQ(h.networkStalls(), 1);
  request.cancel();
  server.release();
  server.stop();
  Http::shutdown();
}

}  // namespace
