/*
 * Picks the first candidate folder that holds the probe file, keeps the folders tried for an error
 * message, and builds the path of the assets folder beside the executable.
 */
#include "runtime/app/AssetsDir.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace rt {

namespace {

constexpr const char* kAssetsFolder = "assets";

}  // namespace

AssetsLookup findAssetsDir(const std::vector<std::string>& candidates, const std::string& probe) {
  AssetsLookup lookup;
  for (const std::string& dir : candidates) {
    if (dir.empty()) continue;
    lookup.searched.push_back(dir);
    // With an error code, a missing or unreadable folder counts as no match instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / probe, ec)) {
      lookup.dir = dir;
      break;
    }
  }
  return lookup;
}

std::string AssetsLookup::error() const {
  std::string text = "no built assets found; searched";
  const char* separator = " ";
  for (const std::string& dir : searched) {
    text += separator + dir;
    separator = ", ";
  }
  if (searched.empty()) text += " nothing";
  return text + ". Build them (cmake --build) or name their folder with --assets DIR.";
}

std::string assetsBesideExecutable() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir = (std::filesystem::path(base) / kAssetsFolder).string();
  // SDL hands over ownership of the string, so it is freed once copied into dir.
  SDL_free(base);
  return dir;
}

}  // namespace rt
