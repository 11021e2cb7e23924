#pragma once
#include <string>
#include <vector>

namespace rt {

// Where a run finds its built asset packages, wherever it was started from. The folders are tried in order
// and the first holding the probe file (a path inside the assets folder, such as "main/package.json") wins.
struct AssetsLookup {
  std::string dir;                    // the folder found; "" when none holds the probe
  std::vector<std::string> searched;  // every folder tried, in order
  // A message for the user when nothing was found: every folder searched and the --assets flag.
  std::string error() const;
};

AssetsLookup findAssetsDir(const std::vector<std::string>& candidates, const std::string& probe);

// "assets" next to the executable (SDL's base path), when the platform tells where that is.
std::string assetsBesideExecutable();

}  // namespace rt
