#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/log/Log.h"

// Shared by the fuzz targets: the input as text, and a quiet log (a warning per input would slow the
// fuzzer to a crawl; errors still show).
inline std::string fuzzText(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void quietFuzzLog() { rt::setLogThreshold(rt::LogLevel::Error); }
