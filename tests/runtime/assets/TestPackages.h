#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"

namespace testpkg {

// The folder of a fixture package under tests/fixtures/packages/.
inline std::string fixture(const std::string& name) { return std::string(QUILL_FIXTURES) + "/packages/" + name; }

// A fixture package, loaded once (the loader caches it) and joined to the class registry.
inline rt::PackagePtr loadFixture(const std::string& name) {
  rt::PackageResult r = rt::PackageLoader::loadSync(fixture(name));
  EXPECT_TRUE(r.ok()) << r.error;
  if (r.package) rt::ClassRegistry::instance().addPackage(r.package);
  return r.package;
}

// A package folder with the given package.json text (and other files) in a fresh temporary directory,
// removed with the object.
class TempPackage {
 public:
  explicit TempPackage(const std::string& document, const std::map<std::string, std::string>& files = {}) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-pkg-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) dir_ = made;
    write("package.json", document);
    for (const auto& [name, text] : files) write(name, text);
  }
  ~TempPackage() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempPackage(const TempPackage&) = delete;
  TempPackage& operator=(const TempPackage&) = delete;
  std::string path() const { return dir_.string(); }

 private:
  void write(const std::string& name, const std::string& text) {
    auto file = dir_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

}  // namespace testpkg
