/*
 * Checks Slot, which wraps a receiver's method or a lambda, for equality, for handing a payload
 * over as the handler's argument, and for following the receiver's life. Receiver's methods count
 * their calls and some keep their argument, so a test can see whether a slot ran and what arrived.
 */
#include "runtime/events/Slot.h"

#include <gtest/gtest.h>

#include "runtime/events/Event.h"
#include "runtime/log/LogCapture.h"

using namespace rt;

namespace {

struct Receiver : Object {
  int calls = 0;
  int lastInt = 0;
  std::string lastText;
  void none() { ++calls; }
  void takesInt(int v) { ++calls, lastInt = v; }
  void takesText(const std::string& s) { ++calls, lastText = s; }
  void takesPointer(PointerEvent& e) { ++calls, lastInt = e.touchPointID; }
  // Touches calls after dropping the owner, which is valid only if the running slot keeps the
  // receiver alive until the method returns.
  void selfDestruct(std::shared_ptr<Receiver>* holder) { holder->reset(), ++calls; }
};

}  // namespace

TEST(Slot, EqualWhenSameMethodAndReceiver) {
  Receiver a, b;
  EXPECT_EQ(slot(&Receiver::none, &a), slot(&Receiver::none, &a));
  EXPECT_FALSE(slot(&Receiver::none, &a) == slot(&Receiver::none, &b));
  EXPECT_FALSE(slot(&Receiver::none, &a) == slot(&Receiver::takesInt, &a));
  auto f = Slot::of([](const Slot::Payload&) {});
  EXPECT_EQ(f, f);
  // Lambdas have no method and receiver to compare, so two slots made from the same text are
  // different.
  EXPECT_FALSE(f == Slot::of([](const Slot::Payload&) {}));
}

TEST(Slot, PayloadReachesTheArgumentByValuePointerOrEventCast) {
  Receiver r;
  slot(&Receiver::takesInt, &r)(Slot::Payload(7));
  EXPECT_EQ(r.lastInt, 7);
  std::string text = "hi";
  slot(&Receiver::takesText, &r)(Slot::Payload(&text));
  EXPECT_EQ(r.lastText, "hi");
  PointerEvent pe(PointerEvent::TOUCH_TAP, 1, 2, 5);
  // Passed as a pointer to the base Event; the slot has to cast it to the PointerEvent the method
  // takes.
  slot(&Receiver::takesPointer, &r)(Slot::Payload(static_cast<Event*>(&pe)));
  EXPECT_EQ(r.lastInt, 5);
  // A method without parameters accepts any payload and ignores it.
  slot(&Receiver::none, &r)(Slot::Payload(3.5));
  EXPECT_EQ(r.calls, 4);

}

TEST(Slot, PayloadOfAnotherTypeIsLoggedHandedToTheMismatchHandlerAndNotCalled) {
  Receiver r;
  std::vector<std::string> reported;
  SlotMismatchHandler previous =
      setSlotMismatchHandler([&reported](const std::string& message) { reported.push_back(message); });
  LogCapture logged;
  slot(&Receiver::takesInt, &r)(Slot::Payload(std::string("wrong")));
  // The handler is shared state and refers to a local vector, so the old one goes back before the
  // checks, where a failing ASSERT would leave the test early.
  setSlotMismatchHandler(std::move(previous));
  EXPECT_EQ(r.calls, 0);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("does not fit a handler of int"), std::string::npos) << reported[0];
  ASSERT_EQ(logged.records().size(), 1u);
  EXPECT_EQ(logged.records()[0].level, LogLevel::Error);
  EXPECT_EQ(logged.records()[0].tag, "Slot");
}

TEST(Slot, DeadReceiverIsNeverCalledAndALiveOneSurvivesItsOwnCall) {
  auto r = std::make_shared<Receiver>();
  Slot s = slot(&Receiver::none, r.get());
  r.reset();
  EXPECT_FALSE(s.alive());
  s();  // no crash, no call

  auto holder = std::make_shared<Receiver>();
  Receiver* raw = holder.get();
  Slot self = slot(&Receiver::selfDestruct, raw);
  self(Slot::Payload(&holder));  // drops its last owner during the call: kept alive until it returns
  EXPECT_EQ(holder, nullptr);
  EXPECT_FALSE(self.alive());
}
