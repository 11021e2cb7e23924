/*
 * Runs the asset check on a fixture folder and compares the complete problem list, so wording,
 * order and count all matter.
 */
#include "runtime/assets/AssetCheck.h"

#include <gtest/gtest.h>

#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/MovieClip.h"

TEST(AssetCheck, NamesEveryBrokenPackageAndUnlinkedClass) {
  auto problems = rt::checkAssets(QUILL_FIXTURES "/check/bad");
  std::vector<std::string> expected = {
      "broken/package.json: symbols.Main.frames: expected an integer",
      "missingfile/package.json: symbols.Pic.image: file \"art/missing.svg\" not found in the package",
      "orphan/package.json: symbols.Main.class: no class \"NobodyRegisteredMe\" in the app",
  };
  EXPECT_EQ(problems, expected);

  // With the class registered only the orphan package's complaint goes away, so three problems
  // become two.
  rt::ClassRegistry::instance().add<rt::MovieClip>("NobodyRegisteredMe");
  problems = rt::checkAssets(QUILL_FIXTURES "/check/bad");
  EXPECT_EQ(problems.size(), 2u);
  // The registry is shared by the whole process, so the made-up name must not stay for other
  // tests.
  rt::ClassRegistry::instance().clear();
  EXPECT_EQ(rt::checkAssets(QUILL_FIXTURES "/check/none"), std::vector<std::string>{QUILL_FIXTURES "/check/none: no assets folder"});
}
