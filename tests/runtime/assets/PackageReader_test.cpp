/*
 * Checks that a package document is either turned into timelines or refused with an error naming
 * the file and the field. A table of broken documents is written to temporary folders, loaded one
 * by one and matched against part of the error text. Further tests cover ignored unknown fields,
 * the conversion of layer keys into placements, and files reached through symlinks. The tests go
 * through the loader, apart from one that calls the reader directly.
 */
#include "runtime/assets/PackageReader.h"

#include <gtest/gtest.h>

#include "runtime/assets/PackageLoader.h"
#include "runtime/display/MovieClip.h"
#include "tests/runtime/assets/TestPackages.h"

using namespace rt;

namespace {

// A document with one clip "Main" whose body is `main`, and extra symbols.
std::string withMain(const std::string& main, const std::string& more = "") {
  // Pastes both arguments in unescaped, so main must be a JSON value and more a list of name and
  // value pairs without a leading comma. For example, withMain("{}", "\"B\": {}") gives the
  // symbols Main and B, both empty clips.
  return R"({"format": 1, "root": "Main", "symbols": {"Main": )" + main +
         (more.empty() ? "" : ", " + more) + "}}";
}

// A chain of clips S0 -> S1 -> ... each placing the next `width` times.
std::string chain(int length, int width) {
  std::string symbols;
  for (int i = 0; i < length; ++i) {
    std::string layers;
    // The second condition leaves the last clip with no layers, since there is no next symbol to
    // name. chain(3, 2) gives S0 with two layers of S1, S1 with two layers of S2, and S2 with an
    // empty list.
    for (int w = 0; w < width && i + 1 < length; ++w)
      layers += std::string(w ? "," : "") + R"({"symbol": "S)" + std::to_string(i + 1) + "\"}";
    symbols += std::string(i ? "," : "") + "\"S" + std::to_string(i) + R"(": {"layers": [)" + layers + "]}";
  }
  return R"({"format": 1, "root": "S0", "symbols": {)" + symbols + "}}";
}

// One broken document and the text its error must contain. The files map is only needed where a
// case must get past a missing-file error to reach the fault it is about.
struct BadCase {
  const char* name;
  std::string document;
  std::string expected;  // a key part of the error text after "package.json: "
  std::map<std::string, std::string> files = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// A failing case is then printed by name instead of as a dump of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Positions in the expected paths count from 0, while frames count from 1. So actions.1[0][1]
// means frame 1, its first action, and the second element of that action, which is the argument.
// Ranges follow the clip's own frame count: with "frames": 4 a key at frame 5 is outside [1, 4],
// and a clip that gives no count has the single frame behind [1, 1].
std::vector<BadCase> badCases() {
  // Two cases rely on the size of the generated chain. chain(40, 1) is deeper than the limit of 32
  // symbols. chain(12, 4) stays within that depth, but each level multiplies the objects by 4, so
  // the last level alone would hold 4^11 = 4194304 of them from only 44 written layers. The 100000
  // nested brackets sit in a field the reader otherwise ignores, so the depth limit has to apply
  // while the text is being parsed.
  return {
      {"NotJson", "{format", "not usable JSON"},
      {"NestedTooDeep", R"({"format": 1, "root": "A", "extra": )" + std::string(100000, '[') +
                            std::string(100000, ']') + R"(, "symbols": {"A": {}}})",
       "not usable JSON: nested deeper than 64 levels"},
      {"NotAnObject", "[1, 2]", "expected a JSON object"},
      {"WrongFormat", R"({"format": 2, "root": "A", "symbols": {"A": {}}})", "format: expected an integer in [1, 1], got 2"},
      {"MissingFormat", R"({"root": "A", "symbols": {"A": {}}})", "format: missing"},
      {"MissingRoot", R"({"format": 1, "symbols": {"A": {}}})", "root: missing (expected a string)"},
      {"UnknownRoot", R"({"format": 1, "root": "B", "symbols": {"A": {}}})", "root: unknown symbol \"B\""},
      {"SymbolsNotAnObject", R"({"format": 1, "root": "A", "symbols": []})", "symbols: expected an object"},
      {"NegativeFrames", withMain(R"({"frames": -3})"), "symbols.Main.frames: expected an integer in [1, 10000], got -3"},
      {"HugeFrames", withMain(R"({"frames": 1e9})"), "symbols.Main.frames: expected an integer in [1, 10000]"},
      {"FractionalFrames", withMain(R"({"frames": 2.5})"), "symbols.Main.frames: expected an integer, got 2.5"},
      {"KeyValueWrongType", withMain(R"({"layers": [{"symbol": "Main2", "keys": [{"frame": 1, "x": "7"}]}]})", R"("Main2": {})"),
       "symbols.Main.layers[0].keys[0].x: expected a number"},
      {"AlphaOutOfRange", withMain(R"({"layers": [{"symbol": "B", "keys": [{"frame": 1, "alpha": 2}]}]})", R"("B": {})"),
       "keys[0].alpha: expected a number in [0, 1], got 2"},
      {"VisibleNotBoolean", withMain(R"({"layers": [{"symbol": "B", "keys": [{"frame": 1, "visible": 1}]}]})", R"("B": {})"),
       "keys[0].visible: expected true or false"},
      {"UnknownSymbolReference", withMain(R"({"layers": [{"symbol": "Ghost"}]})"),
       "symbols.Main.layers[0].symbol: unknown symbol \"Ghost\""},
      {"LayerNotAnObject", withMain(R"({"layers": [5]})"), "symbols.Main.layers[0]: expected an object"},
      {"LayerWithoutSymbol", withMain(R"({"layers": [{"name": "x"}]})"), "layers[0]: a layer without keys needs a \"symbol\""},
      {"KeyFrameBeyondFrames", withMain(R"({"frames": 4, "layers": [{"symbol": "B", "keys": [{"frame": 1}, {"frame": 5}]}]})", R"("B": {})"),
       "keys[1].frame: expected an integer in [1, 4], got 5"},
      {"KeysOutOfOrder", withMain(R"({"frames": 9, "layers": [{"symbol": "B", "keys": [{"frame": 5}, {"frame": 3}]}]})", R"("B": {})"),
       "keys[1].frame: key frame 3 does not follow the previous key's frame 5"},
      {"UnknownTween", withMain(R"({"layers": [{"symbol": "B", "keys": [{"frame": 1, "tween": "bounce"}]}]})", R"("B": {})"),
       "keys[0].tween: expected \"linear\" or \"easeOut\", got \"bounce\""},
      {"SelfContainingSymbol", withMain(R"({"layers": [{"symbol": "Main"}]})"),
       "symbols.Main.layers[0]: symbol \"Main\" contains itself (Main -> Main)"},
      {"MutualContainment", withMain(R"({"layers": [{"symbol": "B"}]})", R"("B": {"layers": [{"keys": [{"frame": 1, "symbol": "Main"}]}]})"),
       "contains itself (B -> Main -> B)"},
      {"TooDeep", chain(40, 1), "symbols nest deeper than 32"},
      {"TooManyObjectsPerFrame", chain(12, 4), "objects"},
      {"LabelOutOfRange", withMain(R"({"frames": 3, "labels": {"x": 4}})"), "symbols.Main.labels.x: expected an integer in [1, 3], got 4"},
      {"ActionFrameNotANumber", withMain(R"({"actions": {"abc": [["stop"]]}})"), "symbols.Main.actions: \"abc\" is not a frame number in [1, 1]"},
      {"UnknownAction", withMain(R"({"actions": {"1": [["jump"]]}})"), "symbols.Main.actions.1[0][0]: unknown action \"jump\""},
      {"GotoUnknownLabel", withMain(R"({"actions": {"1": [["gotoAndStop", "nowhere"]]}})"), "unknown label \"nowhere\""},
      {"GotoFrameOutOfRange", withMain(R"({"frames": 2, "actions": {"1": [["gotoAndPlay", 3]]}})"), "actions.1[0][1]: expected an integer in [1, 2], got 3"},
      {"DispatchWithoutType", withMain(R"({"actions": {"1": [["dispatch"]]}})"), "\"dispatch\" needs an argument"},
      {"StoppedNotBoolean", withMain(R"({"stopped": "yes"})"), "symbols.Main.stopped: expected true or false"},
      {"MissingImageFile", withMain("{}", R"("Pic": {"image": "art/none.svg", "size": [10, 10]})"),
       "symbols.Pic.image: file \"art/none.svg\" not found in the package"},
      {"ImageOutsideThePackage", withMain("{}", R"("Pic": {"image": "../secret.svg", "size": [10, 10]})"),
       "leaves the package folder"},
      {"ImageWithoutSize", withMain("{}", R"("Pic": {"image": "a.svg"})"), "symbols.Pic.size: missing", {{"a.svg", "<svg/>"}}},
      {"BadColour", withMain("{}", R"("Dot": {"shape": [{"circle": [0, 0, 3], "fill": "#12345"}]})"),
       "symbols.Dot.shape[0].fill: expected a colour"},
      {"ShapeWithoutGeometry", withMain("{}", R"("Dot": {"shape": [{"fill": "#123456"}]})"),
       "shape[0]: expected exactly one of rect, circle, ellipse, path, line"},
      {"ShapeWithoutPaint", withMain("{}", R"("Dot": {"shape": [{"rect": [0, 0, 1, 1]}]})"), "needs a \"fill\" or a \"stroke\""},
      {"NegativeRectSize", withMain("{}", R"("Dot": {"shape": [{"rect": [0, 0, -1, 1], "fill": "#000000"}]})"),
       "shape[0].rect: expected a width and height of at least 0"},
      {"BadStroke", withMain("{}", R"("Dot": {"shape": [{"line": [[0, 0], [1, 1]], "stroke": ["#000000"]}]})"),
       "shape[0].stroke: expected [\"#colour\", width]"},
      {"TextAlign", withMain("{}", R"("T": {"text": "hi", "align": "middle"})"), "symbols.T.align: expected \"left\", \"center\" or \"right\""},
      {"TextNotAString", withMain("{}", R"("T": {"text": 5})"), "symbols.T.text: expected a string"},
      {"SoundsNotAnObject", R"({"format": 1, "sounds": ["a.wav"]})", "sounds: expected an object"},
      {"MissingSoundFile", R"({"format": 1, "sounds": {"FX": "fx/none.wav"}})", "sounds.FX: file \"fx/none.wav\" not found"},
  };
}

class BadPackages : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPackages, GiveAnErrorNamingTheFileAndField) {
  const BadCase& c = GetParam();
  // Holds the folder until the end of the test, and its path is needed again to check the start of
  // the error.
  testpkg::TempPackage doc(c.document, c.files);
  PackageResult r = PackageLoader::loadSync(doc.path());
  EXPECT_FALSE(r.ok());
  // Searching backwards from position 0 can only match at the very start, so this is a starts-with
  // test. The error must open with the package's own document.
  EXPECT_EQ(r.error.rfind(doc.path() + "/package.json: ", 0), 0u) << r.error;
  // Matches anywhere in the message, so a table entry may be a short fragment such as "objects".
  EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Documents, BadPackages, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackageReader, MissingPackageIsAFailure) {
  // The first argument is the folder that is read and the second the name used in messages: the
  // error shows only the second.
  PackageReadResult r = readPackage("/nonexistent/quill/pkg", "swfs/nothing");
  EXPECT_FALSE(r.contents);
  EXPECT_EQ(r.error, "swfs/nothing/package.json: package not found");
}

TEST(PackageReader, UnknownFieldsAreIgnored) {
  // Places unknown fields at the document, clip, layer and shape levels. The clip must still load
  // with its two frames and its one child.
  testpkg::TempPackage doc(std::string(R"({"format": 1, "root": "A", "extra": [[{"x": []}]])") +
                           R"(, "symbols": {"A": {"frames": 2, "colour": "red", "layers": [{"symbol": "B", "z": 1}]},
                                           "B": {"shape": [{"ellipse": [0, 0, 4, 2], "fill": "#000000", "glow": 1}]}}})");
  PackageResult r = PackageLoader::loadSync(doc.path());
  ASSERT_TRUE(r.ok()) << r.error;
  auto a = std::dynamic_pointer_cast<MovieClip>(r.package->root());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->totalFrames(), 2);
  EXPECT_EQ(a->numChildren(), 1);
}

TEST(PackageReader, LayerKeysBecomePlacements) {
  // Five keys on one layer become three placements. The keys at 2 and 4 share one span of B, which
  // the null symbol at 5 ends at frame 4. The key at 7 names no symbol and gets the layer's B
  // again, until the key at 9 switches to C. That last span runs to the clip's final frame, 12.
  testpkg::TempPackage doc(withMain(R"({"frames": 12, "layers": [{"name": "l", "symbol": "B", "keys": [
      {"frame": 2, "x": 1, "tween": "linear"}, {"frame": 4, "x": 3, "y": 9}, {"frame": 5, "symbol": null},
      {"frame": 7}, {"frame": 9, "symbol": "C", "childFrame": 2}]}]})",
                                    R"("B": {}, "C": {"frames": 3})"));
  PackageResult r = PackageLoader::loadSync(doc.path());
  ASSERT_TRUE(r.ok()) << r.error;
  auto t = r.package->timeline("Main");
  ASSERT_TRUE(t);
  const auto& placements = t->layers[0].placements;
  // Fatal on purpose of the indexing below, which reads entries 0 to 2 without checking the size.
  ASSERT_EQ(placements.size(), 3u);
  struct Span {
    int start, end;
    const char* symbol;
  };
  // Both ends are inclusive: B is still shown on frame 4 and gone on frame 5.
  Span expected[] = {{2, 4, "B"}, {7, 8, "B"}, {9, 12, "C"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(placements[i].start, expected[i].start) << i;
    EXPECT_EQ(placements[i].end, expected[i].end) << i;
    EXPECT_EQ(placements[i].symbol, expected[i].symbol) << i;
  }
  // Frame 3 lies halfway between the keys at 2 and 4, so the linear tween from 1 to 3 gives 1 + (3
  // - 1) * 1/2 = 2.
  EXPECT_EQ(placements[0].valuesAt(3)[int(KeyProp::X)], 2);
  EXPECT_FALSE(placements[0].valuesAt(3)[int(KeyProp::Y)]);  // y is keyed only from frame 4
  EXPECT_EQ(placements[1].valuesAt(7)[int(KeyProp::Y)], 9);  // values carry over along the layer
  // The key list belongs to the placement, so index 0 is the key at frame 9, not the layer's first
  // key.
  EXPECT_EQ(placements[2].keys[0].childFrame, 2);
  EXPECT_EQ(t->package, r.package.get());
}

}  // namespace

// A symlink is followed before the inside-the-folder check: the file it leads to must be in the package.
TEST(PackageReader, FilesThatLeadOutsideThePackageAreRefusedByName) {
  // Both files here exist and the document is valid, so a refusal below comes from where they are
  // and not from what they contain. The object must outlive the loop, because a link to a deleted
  // file would fail for a different reason.
  testpkg::TempPackage outside(R"({"format": 1, "root": "A", "symbols": {"A": {}}})", {{"secret.svg", "<svg/>"}});
  const std::string image = R"({"format": 1, "root": "A", "symbols": {"A": {"image": "art/a.svg", "size": [8, 8]}}})";
  const std::string sound = R"({"format": 1, "root": "A", "symbols": {"A": {}}, "sounds": {"FX_A": "a.ogg"}})";
  struct Case {
    const char* name;
    std::string document;
    std::string link;    // made a symlink to the outside file
    std::string target;  // the file it leads to
  };
  // Covers the three kinds of file a package reads: an image, a sound, and the package document
  // itself.
  for (const Case& c : {Case{"image", image, "art/a.svg", outside.path() + "/secret.svg"},
                        Case{"sound", sound, "a.ogg", outside.path() + "/secret.svg"},
                        Case{"package document", "", "package.json", outside.path() + "/package.json"}}) {
    SCOPED_TRACE(c.name);
    // The empty placeholder also creates any parent folder, such as art. In the last case it
    // overwrites the document, since the extra files are written after package.json.
    testpkg::TempPackage doc(c.document, {{c.link, ""}});
    std::filesystem::path link = std::filesystem::path(doc.path()) / c.link;
    // A symlink cannot be created over an existing name, so the placeholder has to go first.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.target, link);
    PackageResult r = PackageLoader::loadSync(doc.path());
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("outside the package"), std::string::npos) << r.error;
    // An image or sound must be named by the path the document gives, so the faulty entry can be
    // found.
    if (c.link != "package.json") EXPECT_NE(r.error.find(c.link), std::string::npos) << r.error;
  }

  // A link that stays inside the package is fine.
  testpkg::TempPackage doc(image, {{"art/real.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"}});
  // A relative link target is resolved from the folder holding the link, so "real.svg" here means
  // art/real.svg.
  std::filesystem::create_symlink("real.svg", std::filesystem::path(doc.path()) / "art/a.svg");
  PackageResult r = PackageLoader::loadSync(doc.path());
  EXPECT_TRUE(r.ok()) << r.error;
}
