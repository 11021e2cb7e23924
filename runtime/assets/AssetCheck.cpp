/*
 * Walks the folder tree for package documents, reads each package found, then looks up the class
 * links of its clip symbols in the class registry. Problems gather in one list, so a bad package
 * does not hide those after it.
 */
#include "runtime/assets/AssetCheck.h"

#include <algorithm>
#include <variant>

#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/Package.h"
#include "runtime/assets/PackageReader.h"

namespace rt {

namespace {
constexpr const char* kDocument = "package.json";
}

std::vector<std::string> checkAssets(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {root.string() + ": no assets folder"};
  std::vector<fs::path> folders;
  // With an error code passed in, a failed step ends the walk instead of throwing; the folders
  // found until then are still checked, and the failure is added to the list.
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::follow_directory_symlink, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().filename() == kDocument) folders.push_back(it->path().parent_path());
  }
  if (ec) problems.push_back(root.string() + ": " + ec.message());
  // Directory order is unspecified; sorting gives the same report order on every machine.
  std::sort(folders.begin(), folders.end());
  if (folders.empty()) problems.push_back(root.string() + ": no packages");
  for (auto& folder : folders) {
    std::string name = fs::relative(folder, root, ec).generic_string();
    auto read = readPackage(folder, name);
    if (!read.contents) {
      problems.push_back(read.error);
      continue;
    }
    for (auto& [symbol, def] : read.contents->symbols) {
      // get_if gives null for a symbol that is not a timeline, and an empty class name means the
      // clip has no link to check.
      auto timeline = std::get_if<Timeline>(&def);
      if (timeline && !timeline->className.empty() && !ClassRegistry::instance().hasClass(timeline->className))
        problems.push_back(name + "/" + kDocument + ": symbols." + symbol + ".class: no class \"" +
                           timeline->className + "\" in the app");
    }
  }
  return problems;
}

}  // namespace rt
