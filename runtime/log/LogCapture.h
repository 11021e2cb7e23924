#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/Log.h"

namespace rt {

// Takes every log line, of every level, written while it lives; those lines reach neither stderr nor an
// outer capture. Captures nest: the innermost live one takes the lines, and ending it gives them back to
// the one before. Single-threaded, like the rest of the engine.
class LogCapture {
 public:
  struct Record {
    LogLevel level;
    std::string tag;
    std::string line;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Record>& records() const { return records_; }
  // The lines in order, of every tag and level.
  std::vector<std::string> lines() const;
  // The lines of one tag.
  std::vector<std::string> lines(std::string_view tag) const;
  // True when some line contains the text.
  bool contains(std::string_view text) const;

 private:
  friend void writeLog(LogLevel, std::string_view, const std::string&);
  std::vector<Record> records_;
  LogCapture* previous_;
};

}  // namespace rt
