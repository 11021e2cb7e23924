/*
 * Checks the listener list, the frame ticker and the observable number through a scripted client
 * that appends its tag to a shared log, so order and number of calls compare as plain strings. A
 * client's hook runs inside the broadcast, which lets a test change the list while it is being
 * walked. Each cb() makes a new slot, so removal relies on slots of one object and method
 * comparing equal.
 */
#include "core/Listener.h"

#include <gtest/gtest.h>

#include "core/ExNumber.h"
#include "core/Ticker.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/testing/Harness.h"

namespace {

// A frame listener whose behaviour each test scripts.
struct Client : rt::Object {
  std::vector<std::string>* log;
  std::string tag;
  std::function<void(nlohmann::json&)> onCall;
  Client(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void handle(nlohmann::json& e) {
    log->push_back(tag + (e.contains("dt") ? ":" + e["dt"].dump() : ""));
    if (onCall) onCall(e);
  }
  rt::Slot cb() { return rt::slot(&Client::handle, this); }
};

}  // namespace

TEST(Listener, BroadcastOrderMarksAndAppends) {
  std::vector<std::string> log;
  Listener l;
  Client a(&log, "a"), b(&log, "b"), c(&log, "c"), late(&log, "late");
  // Added first but called last: lower numbers run first, and an entry without a number comes
  // before 7.
  l.addListener("t", c.cb(), 7);
  l.addListener("t", a.cb());
  l.addListener("t", b.cb());
  l.addListener("t", a.cb(), 1);  // already there: one entry
  a.onCall = [&](nlohmann::json&) {
    l.removeListener("t", b.cb());  // later in the same bucket: skipped this pass
    l.addListener("t", late.cb());  // appended: reached this pass
  };
  l.broadcast("t");
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late", "c"}));

  // A removed entry comes back in its old place when added again before it is dropped.
  log.clear();
  a.onCall = nullptr;
  l.removeListener("t", a.cb());
  l.addListener("t", a.cb());
  l.removeListenerByBody(&c);
  l.broadcast("t");
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
  EXPECT_EQ(l.findListener("t", b.cb()), nullptr);
}

TEST(Listener, PayloadsCallerObjectSharedFreshOtherwise) {
  std::vector<std::string> log;
  Listener l;
  Client a(&log, "a"), b(&log, "b");
  std::vector<nlohmann::json*> seen;
  a.onCall = b.onCall = [&](nlohmann::json& e) {
    seen.push_back(&e);
    e["touched"] = true;
  };
  l.addListener("RESIZE", a.cb());
  l.addListener("RESIZE", b.cb());
  l.broadcast("RESIZE");
  ASSERT_EQ(seen.size(), 2u);
  nlohmann::json data = nlohmann::json::object();
  // Indexes 0 and 1 below must belong to the second broadcast.
  seen.clear();
  l.broadcast("RESIZE", &data);
  EXPECT_EQ(seen[0], &data);
  EXPECT_EQ(seen[1], &data);
  EXPECT_EQ(data["message"], "RESIZE");
}

TEST(Ticker, SameDtForAllCallbacksOfAFrameAndSelfReAddKeepsOneEntry) {
  rt::Harness h;
  auto shell = std::make_shared<rt::DisplayContainer>();
  h.stage().addChild(shell);
  std::vector<std::string> log;
  Client a(&log, "a"), b(&log, "b");
  Ticker& t = Ticker::getInstance();
  t.init(*shell);
  a.onCall = [&](nlohmann::json&) {
    t.removeListener(a.cb());
    t.addListener(a.cb());
  };
  t.addListener(a.cb());
  t.addListener(b.cb());
  h.advance(40);
  h.advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"a:40", "b:40", "a:10", "b:10"}));
  // The ticker is a singleton that outlives the local clients, so their entries must go first.
  t.removeListenerByBody(&a);
  t.removeListenerByBody(&b);
}

TEST(ExNumber, EveryChangeBroadcastsAndFractionsTruncate) {
  std::vector<std::string> log;
  Client a(&log, "a");
  ExNumber n(5);
  n.addListener(a.cb());
  n.changeTo(5);
  // The amount is cut towards zero before adding: 5 + 2 - 1 = 6, whereas cutting each sum would
  // give 7, then 5.
  n.add(2.9);
  n.add(-1.9);
  EXPECT_EQ(n.getValue(), 6);
  EXPECT_EQ(log.size(), 3u);
}
