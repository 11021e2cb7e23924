/*
 * Sends log lines to one installed sink, or to stderr while none is set; a LogCapture is such a
 * sink for its own lifetime.
 */
#include "log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

LogSink& installedSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(installedSink());
  installedSink() = std::move(sink);
  return previous;
}

void logLine(const std::string& line) {
  if (const LogSink& sink = installedSink()) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string demangledName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle hands back malloc'ed memory, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

LogCapture::LogCapture() {
  previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

// Captures must end in the reverse order of their creation: each puts back the sink it found, and
// its own lambda holds this object's address.
LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const {
  for (const auto& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}
