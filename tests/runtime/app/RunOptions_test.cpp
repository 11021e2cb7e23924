#include "runtime/app/RunOptions.h"

#include <gtest/gtest.h>

#include "runtime/app/Random.h"
#include "runtime/app/WallClock.h"
#include "runtime/testing/Harness.h"

using rt::RunOptions;

TEST(RunOptions, ParsesFlagsAndNamesTheBadOne) {
  RunOptions o;
  ASSERT_TRUE(o.parse({"--headless", "--size", "800x600", "--seed", "7", "--lang", "zh-CN", "--ads", "none",
                       "--ad-config-url", "http://127.0.0.1:9/"}).ok);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.lang, "zh-CN");
  EXPECT_EQ(o.ads, "none");
  EXPECT_EQ(o.adConfigUrl, "http://127.0.0.1:9/");

  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--script"}, "--script needs a value"},
      {{"--size", "800"}, "bad value for --size: 800"},
      {{"--lang", "fr"}, "bad value for --lang: fr"},
      {{"--ad-video-ms", "-5"}, "bad value for --ad-video-ms: -5"},
  };
  for (auto& c : cases) {
    RunOptions bad;
    auto r = bad.parse(c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(WallClock, FixedStartAdvancesWithTheRunClockAcrossMidnight) {
  rt::Harness h;
  ASSERT_TRUE(rt::WallClock::setStart("2026-03-07T23:59"));
  EXPECT_EQ(rt::WallClock::dayText(rt::WallClock::localNow()), "2026-3-7");
  h.wait(61000);
  EXPECT_EQ(rt::WallClock::dayText(rt::WallClock::localNow()), "2026-3-8");
  EXPECT_FALSE(rt::WallClock::setStart("2026-13-01T00:00"));
  EXPECT_FALSE(rt::WallClock::setStart("tomorrow"));
  rt::WallClock::reset();
}

TEST(Random, SeededShuffleRepeatsAndKeepsEveryItem) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  rt::Random::instance().seed(42);
  rt::Random::instance().shuffle(a);
  rt::Random::instance().seed(42);
  rt::Random::instance().shuffle(b);
  EXPECT_EQ(a, b);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(rt::Random::instance().nextInt(0), 0);
}
