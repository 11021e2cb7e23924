#pragma once
#include <string>

namespace rt::test {

// A JSON document nested `levels` deep: objects {"a": ...} around a 1 when `objects`, else arrays.
std::string deepJson(int levels, bool objects = true);

}  // namespace rt::test
