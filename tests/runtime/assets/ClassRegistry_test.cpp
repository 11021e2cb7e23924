/*
 * Checks how names become display objects: a name may belong to a class, to a symbol in a loaded
 * package, or to both. The fixture registers a class and then loads a package whose symbol links
 * to it. Tests create objects through the registry or look at those placed on the package's root.
 * The registry is one shared instance, so names added by one test may still be there in the next.
 */
#include "runtime/assets/ClassRegistry.h"

#include <gtest/gtest.h>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "tests/runtime/assets/TestPackages.h"

using namespace rt;

namespace {

// A linked class that, like the app's classes, reads its named children in its constructor.
class Rabbit : public MovieClip {
 public:
  // Takes no arguments, so the symbol must reach the base clip some other way, before these
  // initialisers run. If the base were still empty here, ear would be null and the frame count
  // wrong. The call to stop() is why a new Rabbit is expected not to be playing.
  Rabbit() : ear(getChildByName("ear")), framesAtConstruction(totalFrames()) { stop(); }
  DisplayObjectPtr ear;
  int framesAtConstruction;
};

class ClassRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClassRegistry::instance().add<Rabbit>("Rabbit");
    package = testpkg::loadFixture("timeline");
    // A fatal failure in SetUp keeps the test body from running, so tests may use package without
    // a null check.
    ASSERT_TRUE(package);
  }
  ClassRegistry& registry() { return ClassRegistry::instance(); }
  PackagePtr package;
};

TEST_F(ClassRegistryTest, LinkedClassFindsItsFrameOneChildrenInItsConstructor) {
  auto rabbit = registry().create<Rabbit>("Rabbit");
  ASSERT_TRUE(rabbit);
  ASSERT_TRUE(rabbit->ear);
  EXPECT_EQ(rabbit->ear->symbolName(), "Box");
  EXPECT_FALSE(rabbit->getChildByName("eye"));  // placed from frame 2 on
  EXPECT_EQ(rabbit->framesAtConstruction, 3);
  EXPECT_EQ(rabbit->symbolName(), "Rabbit");
  EXPECT_EQ(rabbit->className(), "Rabbit");
  EXPECT_FALSE(rabbit->isPlaying());
  rabbit->gotoAndStop("eat");
  auto eye = std::dynamic_pointer_cast<Image>(rabbit->getChildByName("eye"));
  ASSERT_TRUE(eye);
  EXPECT_EQ(eye->x(), 3);
  // The bounds are 64 by 64 centred on the image's own origin and do not include its placement at
  // x = 3.
  EXPECT_EQ(eye->contentBounds(), (Rect{-32, -32, 64, 64}));
}

TEST_F(ClassRegistryTest, PlacementsOfALinkedSymbolAreTheClassNamedByTheirLayer) {
  auto main = std::dynamic_pointer_cast<MovieClip>(package->root());
  ASSERT_TRUE(main);
  auto rabbit = main->getChild<Rabbit>("rabbit");
  ASSERT_TRUE(rabbit);
  EXPECT_TRUE(rabbit->ear);
  EXPECT_EQ(rabbit->x(), 300);  // keyed before it joins its parent
}

TEST_F(ClassRegistryTest, CreatesSymbolsOfEveryKindAndPlainClasses) {
  EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(registry().create("Box")));
  EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(registry().create("Label")));
  EXPECT_TRUE(std::dynamic_pointer_cast<Image>(registry().create("Apple")));
  auto orphan = registry().create<MovieClip>("Orphan");  // its class is not registered: a plain clip
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->totalFrames(), 2);
  EXPECT_EQ(orphan->className(), "Orphan");

  // A plain factory with no symbol behind it: the clip has the default single frame.
  registry().add("Plain", [] { return std::make_shared<MovieClip>(); });
  auto plain = registry().create<MovieClip>("Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->totalFrames(), 1);

  EXPECT_FALSE(registry().create("NoSuchThing"));
  EXPECT_FALSE(registry().has("NoSuchThing"));
  EXPECT_TRUE(registry().has("Box"));
}

// The link name is one no class of the app has, whichever tests registered the app's classes before.
TEST_F(ClassRegistryTest, ClassLinkNameFindsItsSymbol) {
  testpkg::TempPackage doc(R"({"format": 1, "root": "BtnTestArt",
      "symbols": {"BtnTestArt": {"class": "BtnTest", "frames": 2, "layers": [{"name": "face", "symbol": "Dot"}]},
                  "Dot": {"shape": [{"circle": [0, 0, 4], "fill": "#ffffff"}]}}})");
  auto result = PackageLoader::loadSync(doc.path());
  ASSERT_TRUE(result.ok()) << result.error;
  // The class name BtnTest differs from the symbol name BtnTestArt, so this works only if the link
  // name leads to the symbol. No explicit addPackage call is needed after the load.
  auto button = registry().create<MovieClip>("BtnTest");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->totalFrames(), 2);
  EXPECT_TRUE(button->getChildByName("face"));
}

TEST_F(ClassRegistryTest, LaterPackageReplacesAnEarlierName) {
  testpkg::TempPackage first(R"({"format": 1, "root": "Thing", "symbols": {"Thing": {"frames": 2}}})");
  testpkg::TempPackage second(R"({"format": 1, "root": "Thing", "symbols": {"Thing": {"frames": 3}}})");
  ASSERT_TRUE(PackageLoader::loadSync(first.path()).ok());
  EXPECT_EQ(registry().create<MovieClip>("Thing")->totalFrames(), 2);
  // The two documents sit in different folders, so this load is not answered from the cached first
  // package.
  ASSERT_TRUE(PackageLoader::loadSync(second.path()).ok());
  EXPECT_EQ(registry().create<MovieClip>("Thing")->totalFrames(), 3);
}

}  // namespace
