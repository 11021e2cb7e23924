/*
 * Decides whether an address may be played and in what form. Web URLs pass through unchanged,
 * other schemes and absolute paths are refused, and the rest is looked up under the assets root.
 * Containment is checked on the canonical path, after ".." and symlinks are resolved.
 */
#include "runtime/video/VideoAddress.h"

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

constexpr const char* kDefaultExtension = ".mp4";

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  // Only the address is lowered, so the prefix must be given in lower case.
  return std::equal(prefix.begin(), prefix.end(), s.begin(),
                    [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

// "name:" at the start with a scheme's characters, or "//" (a URL without its scheme).
bool hasScheme(const std::string& s) {
  if (s.rfind("//", 0) == 0) return true;
  auto colon = s.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  // A slash before the colon fails this test, so "a/b:c" is a relative path while "file:x" has a
  // scheme.
  return std::all_of(s.begin(), s.begin() + static_cast<long>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

bool inside(const std::filesystem::path& file, const std::filesystem::path& root) {
  // For root "/a" and file "/b/c" the relative path is "../b/c", whose first part shows that it
  // lies outside.
  auto rel = file.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::optional<std::string> resolveVideoAddress(const std::string& address, const std::filesystem::path& assetsRoot,
                                               std::string& error) {
  namespace fs = std::filesystem;
  if (address.empty()) {
    error = "empty address";
    return std::nullopt;
  }
  if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://")) return address;
  if (hasScheme(address) || fs::path(address).is_absolute()) {
    error = "only http, https and files of the app's assets are played: " + address;
    return std::nullopt;
  }
  std::error_code ec;
  fs::path root = fs::weakly_canonical(assetsRoot, ec);
  // The name as given is tried first, so an exact match wins over the one with the extension
  // appended.
  for (const std::string& candidate : {address, address + kDefaultExtension}) {
    fs::path file = fs::weakly_canonical(root / candidate, ec);
    if (ec || !inside(file, root)) {
      error = "the path leaves the assets: " + address;
      return std::nullopt;
    }
    if (fs::is_regular_file(file, ec)) return file.string();
  }
  error = "no such video in the assets: " + address;
  return std::nullopt;
}

}  // namespace rt
