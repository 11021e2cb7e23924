/*
 * Captures log output to check how a line is built from its sender and values, and which level and
 * tag it carries.
 */
#include "log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LogApp.h"

namespace {

// The virtual destructor makes the type polymorphic, so the derived class can be named through a
// Base reference.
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
  // Without values the line still keeps the space after the bracket.
  log(&derived);
  // A null pointer has no object to ask for its class, so the sender becomes "null".
  log(static_cast<Base*>(nullptr), "gone");
  log("GameData", "bad key");
  EXPECT_EQ(logged.lines(), (std::vector<std::string>{"[(anonymous namespace)::Derived] loaded,3,{\"a\":1}",
                                                      "[(anonymous namespace)::Derived] ", "[null] gone",
                                                      "[GameData] bad key"}));
}

TEST(Log, DebugLinesAndWarningsOfTheAppCarryTheAppTag) {
  LogCapture logged;
  log("GameData", "played", 2);
  logWarning("ResManager", "Error: no such package");
  ASSERT_EQ(logged.records().size(), 2u);
  EXPECT_EQ(logged.records()[0].level, rt::LogLevel::Debug);
  EXPECT_EQ(logged.records()[1].level, rt::LogLevel::Warning);
  EXPECT_EQ(logged.lines(kAppLogTag), (std::vector<std::string>{"[GameData] played,2", "[ResManager] Error: no such package"}));
}

TEST(LogApp, EventWritesOnlyItsNameToTheDebugLog) {
  LogCapture logged;
  LogApp::getInstance().init();
  // The level parameter leaves no trace in the captured line.
  LogApp::getInstance().logEvent("进入游戏 - 食物-喂兔子", {{"level", 2}});
  LogApp::getInstance().logEvent("ABC");
  EXPECT_EQ(logged.lines("analytics"), (std::vector<std::string>{"[LOG]进入游戏 - 食物-喂兔子", "[LOG]ABC"}));
  EXPECT_EQ(logged.records()[0].level, rt::LogLevel::Info);
}
