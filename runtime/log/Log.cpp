/*
 * Routes finished log lines: a live capture takes them, otherwise those within the threshold go to
 * stderr. The logging templates ask logWanted first, then pass the composed line to writeLog.
 */
#include "runtime/log/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "runtime/log/LogCapture.h"

namespace rt {

namespace {

LogLevel gThreshold = LogLevel::Warning;

}  // namespace

// The innermost live capture (LogCapture.cpp keeps it).
LogCapture*& currentLogCapture();

void setLogThreshold(LogLevel level) { gThreshold = level; }
LogLevel logThreshold() { return gThreshold; }

bool logWanted(LogLevel level) { return currentLogCapture() != nullptr || level <= gThreshold; }

void writeLog(LogLevel level, std::string_view tag, const std::string& line) {
  if (LogCapture* capture = currentLogCapture()) {
    capture->records_.push_back({level, std::string(tag), line});
    return;
  }
  // Larger values are less severe: at Warning, Error passes and Info is dropped.
  if (level > gThreshold) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string demangledName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free releases it; on failure the raw
  // name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace rt
