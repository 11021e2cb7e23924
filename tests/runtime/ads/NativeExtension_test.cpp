/*
 * These tests take a native extension context through its whole life: a component factory is
 * registered under an id, a context is created from that id, calls go in through call() and
 * statuses come back as events. A call answers at once with a value, while a status waits in the
 * main queue until it is drained. The registered factories and the queue outlive a single test, so
 * the fixture registers afresh before each one and clears both afterwards.
 */
#include "runtime/ads/NativeExtension.h"

#include <gtest/gtest.h>

#include "runtime/app/MainQueue.h"

using namespace rt;

namespace {

constexpr const char* kTestId = "test.echo";

// Answers "echo" with its first argument, "count" with the number of arguments, and "notify" by posting
// the status (code, level) given as its two text arguments.
class EchoComponent : public NativeComponent {
 public:
  // The "notify" branch needs two text arguments: at() throws std::out_of_range if one is absent,
  // and std::get throws std::bad_variant_access if one is not a string. An unknown name is
  // answered with an error value instead of an exception.
  NativeValue call(const std::string& name, const NativeArgs& args) override {
    if (name == "echo") return args.empty() ? NativeValue{} : args[0];
    if (name == "count") return static_cast<int64_t>(args.size());
    if (name == "notify") {
      postStatus(std::get<std::string>(args.at(0)), std::get<std::string>(args.at(1)));
      return {};
    }
    return NativeError{"unknown call " + name};
  }
};

struct StatusLog : Object {
  std::vector<std::string> seen;
  void onStatus(StatusEvent& e) { seen.push_back(e.code + "/" + e.level); }
};

class NativeExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drained before registering, so that nothing queued earlier can be delivered in the middle of
    // this test.
    MainQueue::instance().drain();
    NativeExtension::registerComponent(kTestId, [] { return std::make_shared<EchoComponent>(); });
  }
  void TearDown() override {
    NativeExtension::unregisterAll();
    MainQueue::instance().drain();
  }
  // The slot holds the address of the log, so a test declares its log before the context and keeps
  // it in scope while it drains.
  std::shared_ptr<NativeExtension> listened(StatusLog& log) {
    auto ctx = NativeExtension::create(kTestId);
    ctx->addEventListener(StatusEvent::STATUS, slot(&StatusLog::onStatus, &log));
    return ctx;
  }
};

}  // namespace

TEST_F(NativeExtensionTest, CreateWithoutARegisteredComponentIsNull) {
  EXPECT_EQ(NativeExtension::create("no.such.extension"), nullptr);
  EXPECT_NE(NativeExtension::create(kTestId), nullptr);
  // Registering under a used id replaces the earlier factory, here with an empty one, so the id
  // that worked a line ago now gives null.
  NativeExtension::registerComponent(kTestId, nullptr);
  EXPECT_EQ(NativeExtension::create(kTestId), nullptr);
  NativeExtension::registerComponent(kTestId, [] { return std::shared_ptr<NativeComponent>(); });
  EXPECT_EQ(NativeExtension::create(kTestId), nullptr) << "a factory that makes nothing gives no context";
}

TEST_F(NativeExtensionTest, CallCarriesEachKindOfValueBothWays) {
  auto ctx = NativeExtension::create(kTestId);
  for (const NativeValue& v : {NativeValue{}, NativeValue{true}, NativeValue{false}, NativeValue{int64_t{-42}},
                               NativeValue{std::string("hello")}}) {
    // Comparing variants checks the held type as well as the value, so a true that came back as
    // the integer 1 would fail.
    EXPECT_EQ(ctx->call("echo", {v}), v) << toString(v);
  }
  EXPECT_EQ(ctx->call("count", {std::string("a"), true, int64_t{3}}), NativeValue{int64_t{3}});
  EXPECT_TRUE(std::holds_alternative<NativeError>(ctx->call("nonsense")));
}

TEST_F(NativeExtensionTest, StatusArrivesOnlyAtTheNextDrain) {
  StatusLog log;
  auto ctx = listened(log);
  ctx->call("notify", {std::string("ready"), std::string("info")});
  EXPECT_TRUE(log.seen.empty());
  MainQueue::instance().drain();
  EXPECT_EQ(log.seen, (std::vector<std::string>{"ready/info"}));
}

TEST_F(NativeExtensionTest, StatusOfADisposedOrGoneContextIsDropped) {
  StatusLog log;
  auto disposed = listened(log);
  // The status is already queued when dispose() runs, so the drain at the end would deliver it if
  // disposal did not cancel pending statuses.
  disposed->call("notify", {std::string("early"), std::string("info")});
  disposed->dispose();
  EXPECT_TRUE(std::holds_alternative<NativeError>(disposed->call("echo", {true})));

  auto gone = listened(log);
  gone->call("notify", {std::string("late"), std::string("info")});
  // Drops the test's own reference while "late" is still queued; the pending status must neither
  // reach the log nor keep the context delivering.
  gone.reset();
  MainQueue::instance().drain();
  EXPECT_TRUE(log.seen.empty());
}
