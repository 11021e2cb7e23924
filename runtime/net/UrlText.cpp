/*
 * Prepares text for use in URLs: one function escapes a value byte by byte, the other validates
 * and trims a base address.
 */
#include "runtime/net/UrlText.h"

#include <cctype>

namespace rt {

namespace {

constexpr const char* kSchemes[] = {"http://", "https://"};

// The prefix must be in lower case, since only s is folded.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string percentEncode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so a byte above 0x7f indexes the hex digits correctly: 0xC3 gives %C3, and a space,
  // 0x20, gives %20.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string checkedBaseUrl(std::string base, const std::string& what, std::string& error) {
  if (base.empty()) {
    error = "no " + what + " is set";
    return "";
  }
  size_t schemeLength = 0;
  for (const char* scheme : kSchemes) {
    if (startsWithNoCase(base, scheme)) schemeLength = std::char_traits<char>::length(scheme);
  }
  if (schemeLength == 0) {
    error = "the " + what + " is not http(s): " + base;
    return "";
  }
  for (unsigned char c : base) {
    if (c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
      error = "the " + what + " may hold no query, fragment, space or control character: " + base;
      return "";
    }
  }
  while (base.size() > schemeLength && base.back() == '/') base.pop_back();
  if (base.size() == schemeLength || base[schemeLength] == '/') {
    error = "the " + what + " has no host: " + base;
    return "";
  }
  return base;
}

}  // namespace rt
