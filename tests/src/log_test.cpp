#include "log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LogApp.h"

namespace {

struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

}  // namespace

TEST(Log, NamesTheObjectsClassThenTheValuesSeparatedByCommas) {
  LogCapture logged;
  Derived derived;
  const Base& base = derived;
  log(base, "loaded", 3, nlohmann::json{{"a", 1}});
  log(&derived);
  log(static_cast<Base*>(nullptr), "gone");
  log("GameData", "bad key");
  EXPECT_EQ(logged.lines(), (std::vector<std::string>{"[(anonymous namespace)::Derived] loaded,3,{\"a\":1}",
                                                      "[(anonymous namespace)::Derived] ", "[null] gone",
                                                      "[GameData] bad key"}));
}

TEST(Log, CaptureEndsWithItsScope) {
  LogCapture outer;
  {
    LogCapture inner;
    log("A", 1);
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  log("B", 2);
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"[B] 2"});
}

TEST(LogApp, EventWritesOnlyItsNameToTheDebugLog) {
  LogCapture logged;
  LogApp::getInstance().init();
  LogApp::getInstance().logEvent("进入游戏 - 食物-喂兔子", {{"level", 2}});
  LogApp::getInstance().logEvent("ABC");
  EXPECT_EQ(logged.lines(), (std::vector<std::string>{"[LOG]进入游戏 - 食物-喂兔子", "[LOG]ABC"}));
}
