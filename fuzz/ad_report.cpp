// A status report of the ad bridge's native side, read as AirGDT reads it and turned into its event.
#include "FuzzSupport.h"
#include "ane/AirGDT/AirGDT.h"
#include "runtime/json/JsonReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<nlohmann::json> report = rt::readJson(fuzzText(data, size));
  if (report && report->is_object()) (void)AirGDT::eventForReport(*report);
  return 0;
}
