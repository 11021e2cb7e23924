#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

// Loads every package under `root` (each folder holding a package.json, at any depth) and returns one line per
// problem: a malformed document or missing file (the reader's error, naming the package and field), and a
// clip symbol whose `class` link names no class of the class registry (register the app's classes first).
// An empty list means every package is sound.
std::vector<std::string> checkAssets(const std::filesystem::path& root);

}  // namespace rt
