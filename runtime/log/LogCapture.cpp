/*
 * Keeps the live captures as a linked stack: one static pointer names the innermost, and each
 * capture remembers the one it replaced.
 */
#include "runtime/log/LogCapture.h"

namespace rt {

LogCapture*& currentLogCapture() {
  static LogCapture* current = nullptr;
  return current;
}

LogCapture::LogCapture() : previous_(currentLogCapture()) { currentLogCapture() = this; }

// Captures must end in reverse order of their construction, because the saved pointer is restored
// unconditionally.
LogCapture::~LogCapture() { currentLogCapture() = previous_; }

std::vector<std::string> LogCapture::lines() const {
  std::vector<std::string> out;
  for (const Record& r : records_) out.push_back(r.line);
  return out;
}

std::vector<std::string> LogCapture::lines(std::string_view tag) const {
  std::vector<std::string> out;
  for (const Record& r : records_) {
    if (r.tag == tag) out.push_back(r.line);
  }
  return out;
}

bool LogCapture::contains(std::string_view text) const {
  for (const Record& r : records_) {
    if (r.line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rt
