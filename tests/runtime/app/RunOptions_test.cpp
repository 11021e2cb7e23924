/*
 * Covers three things a repeatable run depends on: the command line parser, the wall clock with a
 * fixed start, and the seeded random source. Each parse() fills a RunOptions and returns whether
 * to go on, with an exit code and the text to print if not. The clock and the random source are
 * shared by the whole process, so their tests set the state they need first.
 */
#include "runtime/app/RunOptions.h"

#include <gtest/gtest.h>

#include "runtime/app/Random.h"
#include "runtime/app/WallClock.h"
#include "runtime/testing/Harness.h"

using rt::RunOptions;

TEST(RunOptions, ParsesFlagsAndDefaults) {
  RunOptions o;
  ASSERT_TRUE(o.parse({"--headless", "--size", "800x600", "--seed", "7", "--lang", "zh-CN", "--ads", "none",
                       "--ad-config-url", "http://127.0.0.1:9/", "--now", "2026-03-07T23:59", "--verbose",
                       "--renderer", "cpu"})
                  .ok);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  // The seed is optional: it is dereferenced here because it was given, and the plain run below
  // checks that it stays unset otherwise.
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.lang, "zh-CN");
  EXPECT_EQ(o.ads, "none");
  EXPECT_EQ(o.now, "2026-03-07T23:59");
  EXPECT_EQ(o.adConfigUrl, "http://127.0.0.1:9/");
  EXPECT_EQ(o.renderer, "cpu");

  RunOptions plain;
  ASSERT_TRUE(plain.parse({"--script", "a.txt"}).ok);
  EXPECT_TRUE(plain.headless);  // a script always runs headless
  EXPECT_FALSE(plain.sizeGiven);
  EXPECT_EQ(plain.width, 1920);
  EXPECT_FALSE(plain.seed.has_value());
  EXPECT_EQ(plain.ads, "house");
  EXPECT_EQ(plain.renderer, "auto");

  RunOptions twice;  // a caller's flag overrides the one a scenario's first line gave
  ASSERT_TRUE(twice.parse({"--assets", "a", "--assets", "b"}).ok);
  EXPECT_EQ(twice.assetsDir, "b");
}

TEST(RunOptions, HelpAndVersionExitZeroListingEveryFlag) {
  RunOptions o;
  auto help = o.parse({"--help"}, "quillmere", "1.2.3");
  // Not ok means only that the program should not go on; the exit code of 0 tells help and version
  // apart from a usage error.
  EXPECT_FALSE(help.ok);
  EXPECT_EQ(help.exitCode, 0);
  for (const char* flag : {"--headless", "--size", "--lang", "--ads", "--now", "--aspect-ratio", "--app-info-url",
                           "--verbose", "--version", "-h,--help"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  }
  // The help text spells out the accepted choices and, on the next line, the default as well.
  EXPECT_NE(help.output.find("{house,none}"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("{auto,gpu,cpu}=auto"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("1920x1080"), std::string::npos) << "the default size is shown";
  EXPECT_EQ(RunOptions().parse({"-h"}).exitCode, 0);

  auto version = RunOptions().parse({"--version"}, "quillmere", "1.2.3");
  EXPECT_FALSE(version.ok);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "quillmere 1.2.3\n");
}

// One refused command line. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits only.
struct BadArgs {
  const char* name;
  std::vector<std::string> args;
  std::string named;  // what the message must name
};

class RunOptionsRefuses : public ::testing::TestWithParam<BadArgs> {};

TEST_P(RunOptionsRefuses, NamingTheFlagWithTheUsageLineAndExitCodeTwo) {
  RunOptions o;
  // No program name is passed, so the usage line checked below shows the default one.
  auto r = o.parse(GetParam().args);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.exitCode, RunOptions::kUsageError);
  EXPECT_NE(r.output.find(GetParam().named), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Usage: quillmere [OPTIONS]"), std::string::npos) << r.output;
}

// Each row breaks a single flag, and that flag is what the message must mention.
const BadArgs kBadArgs[] = {
    {"UnknownFlag", {"--bogus"}, "--bogus"},
    {"MissingValue", {"--script"}, "--script"},
    {"SizeWithoutHeight", {"--size", "800"}, "--size"},
    {"SizeTooSmall", {"--size", "10x10"}, "--size"},
    {"UnknownLanguage", {"--lang", "fr"}, "--lang"},
    {"NegativeVideoLength", {"--ad-video-ms", "-5"}, "--ad-video-ms"},
    {"NowIsNotATime", {"--now", "yesterday"}, "--now"},
    {"UnknownAdsMode", {"--ads", "some"}, "--ads"},
    {"SeedNotANumber", {"--seed", "x"}, "--seed"},
    {"UnknownRenderer", {"--renderer", "vulkan"}, "--renderer"},
};

INSTANTIATE_TEST_SUITE_P(BadArguments, RunOptionsRefuses, ::testing::ValuesIn(kBadArgs),
                         [](const ::testing::TestParamInfo<BadArgs>& info) { return std::string(info.param.name); });

TEST(WallClock, FixedStartAdvancesWithTheRunClockAcrossMidnight) {
  rt::Harness h;
  ASSERT_TRUE(rt::WallClock::setStart("2026-03-07T23:59"));
  EXPECT_EQ(rt::WallClock::dayText(rt::WallClock::localNow()), "2026-3-7");
  // 61 seconds after 23:59 is one second past midnight, so the day changes from 7 to 8. Day and
  // month are written without leading zeros.
  h.wait(61000);
  EXPECT_EQ(rt::WallClock::dayText(rt::WallClock::localNow()), "2026-3-8");
  // A well-formed text with an impossible month is refused just like one that is no date at all.
  EXPECT_FALSE(rt::WallClock::setStart("2026-13-01T00:00"));
  EXPECT_FALSE(rt::WallClock::setStart("tomorrow"));
  // Gives up the fixed start, which would otherwise carry over into later tests.
  rt::WallClock::reset();
}

TEST(Random, SeededShuffleRepeatsAndKeepsEveryItem) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  rt::Random::instance().seed(42);
  rt::Random::instance().shuffle(a);
  // Seeding again restarts the sequence, so the equal list b gets the same shuffle as a; without
  // it the second shuffle would go on from where the first stopped.
  rt::Random::instance().seed(42);
  rt::Random::instance().shuffle(b);
  EXPECT_EQ(a, b);
  // Sorting undoes the shuffle and shows that no item was lost or doubled.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // An empty range gives 0.
  EXPECT_EQ(rt::Random::instance().nextInt(0), 0);
}
