#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace rt {

// Every asset that code asked for and did not find: a required child name, a frame label, a symbol or
// class name, a sound id missing from the library. Each miss is logged once as it happens and kept for the
// run, so a scenario can insist that none happened (expect-no-misses). Optional lookups (numbered children
// probed until the first missing number) use the silent getChildByName and are not misses.
class AssetMisses {
 public:
  enum class Kind { Child, Label, Symbol, Sound };
  struct Miss {
    Kind kind;
    std::string what;   // the name asked for
    std::string where;  // who asked (a class, a package)
  };

  static void report(Kind kind, std::string what, std::string where);
  static const std::vector<Miss>& all();
  static std::size_t count() { return all().size(); }
  static void clear();
  static std::string describe(const Miss& m);
};

}  // namespace rt
