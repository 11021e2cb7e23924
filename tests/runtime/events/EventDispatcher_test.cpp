/*
 * Follows events through small display trees and checks who hears them, in which order, and when a
 * listener drops out. Recorder methods append a name and phase number to a shared log, so a whole
 * route is compared as one list: 1 on the way down, 2 at the target, 3 on the way up. The later
 * tests cover listeners tied to an object's life, stage events and the frame broadcast, which
 * needs no tree.
 */
#include "runtime/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include "runtime/display/DisplayContainer.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// Records the (name, phase) of every event it hears.
struct Recorder : Object {
  // Not owned; the log has to outlive the recorder.
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void onEvent(Event& e) { log->push_back(name + ":" + std::to_string(static_cast<int>(e.eventPhase()))); }
  void onStop(Event& e) {
    onEvent(e);
    e.stopPropagation();
  }
};

// Returns the new child already attached, so a chain such as root, mid, leaf is built call by
// call.
std::shared_ptr<DisplayContainer> child(const std::shared_ptr<DisplayContainer>& parent, const std::string& name) {
  auto c = std::make_shared<DisplayContainer>();
  c->setName(name);
  parent->addChild(c);
  return c;
}

}  // namespace

TEST(EventDispatcher, CaptureTargetBubbleInOrder) {
  std::vector<std::string> log;
  auto root = std::make_shared<DisplayContainer>();
  auto mid = child(root, "mid");
  auto leaf = child(mid, "leaf");
  Recorder r(&log, "root"), m(&log, "mid"), l(&log, "leaf");
  // The same slot is registered for capture here and without it on the next line. These are two
  // entries, so root is heard both before and after the leaf.
  root->addEventListener("go", slot(&Recorder::onEvent, &r), true);
  root->addEventListener("go", slot(&Recorder::onEvent, &r));
  mid->addEventListener("go", slot(&Recorder::onEvent, &m));
  leaf->addEventListener("go", slot(&Recorder::onEvent, &l));
  leaf->dispatchEvent(Event("go", true));
  EXPECT_EQ(log, (std::vector<std::string>{"root:1", "leaf:2", "mid:3", "root:3"}));

  log.clear();
  leaf->dispatchEvent(Event("go", false));
  // Without bubbling the way down still happens, so root's capture listener hears the event.
  EXPECT_EQ(log, (std::vector<std::string>{"root:1", "leaf:2"}));
}

TEST(EventDispatcher, StopPropagationAndDuplicateRegistration) {
  std::vector<std::string> log;
  auto root = std::make_shared<DisplayContainer>();
  auto leaf = child(root, "leaf");
  Recorder r(&log, "root"), l(&log, "leaf");
  root->addEventListener("go", slot(&Recorder::onEvent, &r));
  leaf->addEventListener("go", slot(&Recorder::onStop, &l));
  leaf->addEventListener("go", slot(&Recorder::onStop, &l));  // same pair: one entry
  leaf->dispatchEvent(Event("go", true));
  EXPECT_EQ(log, (std::vector<std::string>{"leaf:2"}));

  // A freshly built slot is enough to remove the listener, because slots compare by method and
  // receiver.
  leaf->removeEventListener("go", slot(&Recorder::onStop, &l));
  log.clear();
  leaf->dispatchEvent(Event("go", true));
  EXPECT_EQ(log, (std::vector<std::string>{"root:3"}));
}

TEST(EventDispatcher, ListenerOfDestroyedReceiverIsDropped) {
  std::vector<std::string> log;
  auto root = std::make_shared<DisplayContainer>();
  {
    auto gone = std::make_shared<Recorder>(&log, "gone");
    // The slot gets a raw pointer and does not keep the receiver alive; it is destroyed at the end
    // of this block with its listener still registered.
    root->addEventListener("go", slot(&Recorder::onEvent, gone.get()));
  }
  root->dispatchEvent(Event("go"));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(root->hasEventListener("go"));
}

TEST(EventDispatcher, StageEventsReachEveryDescendant) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto a = std::make_shared<DisplayContainer>();
  auto b = child(a, "b");
  std::vector<std::string> log;
  b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("b+"); });
  b->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("b-"); });
  // Only a is added directly; b, already inside it, has to be told as well.
  stage->addChild(a);
  stage->removeChild(a);
  EXPECT_EQ(log, (std::vector<std::string>{"b+", "b-"}));
  EXPECT_EQ(b->stage(), nullptr);
}

TEST(EventDispatcher, EnterFrameReachesOffStageListenersUntilTheyGo) {
  int calls = 0;
  auto o = std::make_shared<DisplayContainer>();
  auto owner = std::make_shared<DisplayContainer>();
  // A lambda has no receiver whose life could be followed, so the last argument names an owner.
  // Once owner is gone the second broadcast skips the listener, and the count stays at 1.
  o->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++calls; }, owner.get());
  EventDispatcher::broadcastEnterFrame();
  owner.reset();
  EventDispatcher::broadcastEnterFrame();
  EXPECT_EQ(calls, 1);
}
