// The remote ad configuration's answer body, decoded as GDTConfig does, then copied, compared and
// printed as the ad flow does with a configuration.
#include "FuzzSupport.h"
#include "GDTConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quietFuzzLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json config = GDTConfig::decodeAnswer(fuzzText(data, size));
  nlohmann::json copy = config;
  if (copy != config) __builtin_trap();
  (void)copy.dump();
  return 0;
}
