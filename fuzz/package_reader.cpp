// The package reader on any package.json, in a folder that also holds a picture, a sound and a link out.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "runtime/assets/PackageReader.h"

namespace {

std::filesystem::path gFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietFuzzLog();
  std::string pattern = (std::filesystem::temp_directory_path() / "quill-fuzz-pkg-XXXXXX").string();
  gFolder = mkdtemp(pattern.data());
  std::filesystem::create_directories(gFolder / "art");
  std::ofstream(gFolder / "art/a.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";
  std::ofstream(gFolder / "a.ogg") << "OggS";
  std::error_code ec;
  std::filesystem::create_symlink("/etc/hostname", gFolder / "out.svg", ec);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(gFolder / "package.json", std::ios::binary | std::ios::trunc) << fuzzText(data, size);
  rt::PackageReadResult result = rt::readPackage(gFolder, "fuzz");
  if (!result.contents && result.error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
