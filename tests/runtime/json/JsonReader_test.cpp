/*
 * Gives texts to readJson and checks that usable ones match nlohmann's own parse, while others
 * yield no document and an error that contains the expected reason. Each row of the table becomes
 * one named test.
 */
#include "runtime/json/JsonReader.h"

#include <gtest/gtest.h>

#include "tests/support/DeepJson.h"

using rt::kMaxJsonDepth;
using rt::readJson;
using rt::test::deepJson;

namespace {

std::string wideArray(int items) {
  // The first item is written here, so the loop adds items - 1 more: 3 gives [1,1,1].
  std::string text = "[1";
  for (int i = 1; i < items; ++i) text += ",1";
  return text + "]";
}

struct Case {
  std::string name;
  std::string text;
  bool usable;
  std::string reason;  // part of the error of a refused document
};

// The reasons spell out 64, so they have to change together with kMaxJsonDepth. "DeepButCutShort"
// is both too deep and incomplete, and the depth is what must be reported.
const std::vector<Case> kCases = {
    {"ObjectsAtTheLimit", deepJson(kMaxJsonDepth), true, ""},
    {"ArraysAtTheLimit", deepJson(kMaxJsonDepth, false), true, ""},
    {"ObjectsOneLevelTooDeep", deepJson(kMaxJsonDepth + 1), false, "deeper than 64"},
    {"ArraysOneLevelTooDeep", deepJson(kMaxJsonDepth + 1, false), false, "deeper than 64"},
    {"TenThousandLevels", deepJson(10000), false, "deeper than 64"},
    {"TwoHundredThousandLevels", deepJson(200000, false), false, "deeper than 64"},
    {"DeepButCutShort", deepJson(100000).substr(0, 300000), false, "deeper than 64"},
    {"WideIsFine", wideArray(2000), true, ""},
    {"PlainValue", "42", true, ""},
    {"NotJson", "<html>busy</html>", false, "syntax error"},
    {"Empty", "", false, "syntax error"},
    {"TrailingText", R"({"a":1} {"b":2})", false, "syntax error"},
};

// gtest finds this overload by argument type and prints the name instead of a text that can be
// hundreds of thousands of characters long.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class JsonReaderCase : public ::testing::TestWithParam<Case> {};

TEST_P(JsonReaderCase, ReadsUsableDocumentsAndRefusesOthersWithAReason) {
  const Case& c = GetParam();
  std::string error;
  std::optional<nlohmann::json> doc = readJson(c.text, &error);
  EXPECT_EQ(doc.has_value(), c.usable) << error;
  if (c.usable) {
    EXPECT_EQ(*doc, nlohmann::json::parse(c.text));
  } else {
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, JsonReaderCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
