// The remote application information's answer body, decoded as ExternalResManager keeps it, then read
// through its getters' type checks, the promotion rotation and the cartoon catalogue's record checks.
#include "FuzzSupport.h"
#include "controller/ExternalResManager.h"
#include "controller/MoviesController.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto info = ExternalResManager::decodeInformation(fuzzText(data, size));
  if (!info) return 0;
  if (!(*info)["thumbs"].is_array()) __builtin_trap();
  for (const auto& entry : (*info)["thumbs"]) {
    if (!entry.is_object()) __builtin_trap();
    if (entry.contains("link") && !entry["link"].is_string()) __builtin_trap();
  }
  for (int call = 0; call < 3; ++call) (void)ExternalResManager::promoWindow((*info)["thumbs"], call, 5).dump();
  for (const auto& e : MoviesController::checkedEpisodes((*info)["movies"]))
    for (const char* lang : {"en", "zh"})
      if (!e[lang]["movie"].is_string() || !e[lang]["time"].is_string()) __builtin_trap();
  const int limit = MoviesController::limitOf((*info)["movieSetting"]);
  if (limit < 0 || limit > MoviesController::MAX_LIMIT) __builtin_trap();
  nlohmann::json copy = *info;
  if (copy != *info) __builtin_trap();
  return 0;
}
