#pragma once
#include <string>

namespace rt {

// RFC 3986 percent-encoding of everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), for query
// values built from settings or outside text.
std::string percentEncode(const std::string& value);

// A base URL of one of the maker's endpoints, as a setting gives it: http(s) with a host, no query, fragment,
// space or control character. Gives it without trailing slashes, or "" and the reason in `error` (`what`
// names the setting in that text, e.g. "ad configuration URL").
std::string checkedBaseUrl(std::string base, const std::string& what, std::string& error);

}  // namespace rt
