/*
 * The assets lookup is checked on a temporary folder tree: the first candidate containing the
 * probe file wins, and a miss reports where it looked.
 */
#include "runtime/app/AssetsDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"

using namespace rt;

TEST(AssetsDir, FirstFolderHoldingTheProbeWinsAndAMissNamesEveryFolderAndTheFlag) {
  test::TempDir root;
  const std::string empty = root.file("empty"), built = root.file("built"), later = root.file("later");
  for (const std::string& dir : {built, later}) {
    std::filesystem::create_directories(dir + "/main");
    std::ofstream(dir + "/main/package.json") << "{}";
  }
  std::filesystem::create_directories(empty);

  // The empty name is skipped and not listed, the folder without the probe is listed, and the
  // search stops at the first hit, so "later" does not appear.
  AssetsLookup found = findAssetsDir({"", empty, built, later}, "main/package.json");
  EXPECT_EQ(found.dir, built);
  EXPECT_EQ(found.searched, (std::vector<std::string>{empty, built}));

  AssetsLookup missed = findAssetsDir({empty, root.file("absent")}, "main/package.json");
  EXPECT_EQ(missed.dir, "");
  EXPECT_EQ(missed.error(), "no built assets found; searched " + empty + ", " + root.file("absent") +
                                ". Build them (cmake --build) or name their folder with --assets DIR.");
}
