// A stored record's text, read as Store::open reads it, then changed and serialised as its owner does.
#include "FuzzSupport.h"
#include "runtime/store/Store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<nlohmann::json> record = rt::Store::parseRecord(fuzzText(data, size));
  if (!record) return 0;
  if (!record->is_object()) __builtin_trap();
  nlohmann::json copy = *record;
  copy["version"] = "1";
  (void)copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}
