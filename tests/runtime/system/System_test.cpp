/*
 * Checks the process-wide state behind System: the language and its tag, the platform texts and
 * the exit hooks. That state is static, so the fixture resets it before and after each test, and a
 * language or hook set in one can't reach the next.
 */
#include "runtime/system/System.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace rt;

namespace {

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override { System::reset(); }
  void TearDown() override {
    // The hint lives in SDL's own global table, so a locale left here would outlast the test.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
    System::reset();
  }
};

}  // namespace

TEST_F(SystemTest, LanguageTagsAreLanguageDashCountry) {
  struct Case {
    const char* language;
    const char* country;
    const char* tag;
  };
  const Case cases[] = {
      {"zh", "CN", "zh-CN"}, {"zh", "TW", "zh-TW"}, {"zh", "", "zh"}, {"en", "US", "en-US"},
      {"en", "", "en"},      {"fr", "CA", "fr-CA"}, {"", "US", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(System::languageTag(c.language, c.country), c.tag) << c.language << "_" << c.country;
  }
}

TEST_F(SystemTest, LanguageFollowsTheFirstPreferredLocaleUnlessSet) {
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "zh_CN,en_US");
  EXPECT_EQ(System::language(), "zh-CN");
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, "de_AT,zh_CN");
  EXPECT_EQ(System::language(), "de-AT");
  System::setLanguage("en");
  EXPECT_EQ(System::language(), "en");
  // An empty string lifts the override, and the locale hint decides again.
  System::setLanguage("");
  EXPECT_EQ(System::language(), "de-AT");
}

TEST_F(SystemTest, OsAndDeviceMakerTexts) {
  EXPECT_EQ(System::os(), SDL_GetPlatform());
  EXPECT_EQ(System::deviceMaker(), "Desktop " + System::os());
  System::setDeviceMaker("Android Linux");
  EXPECT_EQ(System::deviceMaker(), "Android Linux");
}

TEST_F(SystemTest, ExitRunsTheHooksInOrderOnceThenRequestsTheStop) {
  std::vector<std::string> ran;
  System::onBeforeExit([&] {
    // The flag is already up while the hooks run, so a hook can tell that the exit is under way.
    EXPECT_TRUE(System::exitRequested());
    ran.push_back("store");
  });
  System::onBeforeExit([&] { ran.push_back("log"); });
  EXPECT_FALSE(System::exitRequested());
  System::exitApp();
  // A second exit must not run the hooks again, or ran would hold four entries.
  System::exitApp();
  EXPECT_EQ(ran, (std::vector<std::string>{"store", "log"}));
  EXPECT_TRUE(System::exitRequested());
}

TEST_F(SystemTest, ExitHookOfAGoneOwnerIsSkipped) {
  int ran = 0;
  auto owner = std::make_shared<Object>();
  System::onBeforeExit([&] { ++ran; }, owner.get());
  owner.reset();
  System::exitApp();
  EXPECT_EQ(ran, 0);
}
