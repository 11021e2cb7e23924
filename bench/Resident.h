#pragma once
#include <cstdlib>
#include <fstream>
#include <string>

// Resident memory of this process in KiB (from /proc), -1 where it cannot be read.
inline long residentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}
