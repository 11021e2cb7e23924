/*
 * Each miss goes into one list shared by the whole process and is logged at once in the words that
 * describe() builds.
 */
#include "runtime/assets/AssetMisses.h"

#include "runtime/log/Log.h"

namespace rt {

namespace {
std::vector<AssetMisses::Miss>& misses() {
  static std::vector<AssetMisses::Miss> list;
  return list;
}

const char* kindName(AssetMisses::Kind k) {
  switch (k) {
    case AssetMisses::Kind::Child: return "child";
    case AssetMisses::Kind::Label: return "frame label";
    case AssetMisses::Kind::Symbol: return "symbol";
    case AssetMisses::Kind::Sound: return "sound id";
  }
  // Reached only by a value outside the enum.
  return "asset";
}
}  // namespace

void AssetMisses::report(Kind kind, std::string what, std::string where) {
  misses().push_back({kind, std::move(what), std::move(where)});
  // Reads the stored entry, since what and where have been moved from by now.
  logWarning("AssetMisses", describe(misses().back()));
}

const std::vector<AssetMisses::Miss>& AssetMisses::all() { return misses(); }
void AssetMisses::clear() { misses().clear(); }

std::string AssetMisses::describe(const Miss& m) {
  // A symbol miss reads: missing symbol "Rabbit" in the class registry. An empty where drops the
  // last part.
  return std::string("missing ") + kindName(m.kind) + " \"" + m.what + "\"" + (m.where.empty() ? "" : " in " + m.where);
}

}  // namespace rt
