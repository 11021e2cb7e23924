/*
 * Builds the text from repeated opening and closing strings, without recursion; two object levels
 * give {"a":{"a":1}}, and zero levels give a bare 1.
 */
#include "tests/support/DeepJson.h"

namespace rt::test {

std::string deepJson(int levels, bool objects) {
  std::string open = objects ? R"({"a":)" : "[";
  std::string close = objects ? "}" : "]";
  std::string text;
  text.reserve(static_cast<size_t>(levels) * (open.size() + close.size()) + 1);
  for (int i = 0; i < levels; ++i) text += open;
  text += "1";
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

}  // namespace rt::test
