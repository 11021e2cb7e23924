#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

// The one reader of JSON that comes from outside the code: remote answers, stored records, asset
// packages, the ad bridge's reports. Every such document goes through readJson, never through
// nlohmann::json::parse directly.
//
// Why: copying, comparing and printing an nlohmann::json recurse once per level of nesting, so a small
// document nested a few thousand levels deep overflows the stack wherever it is used later (the moment
// a card is won, a configuration is copied). readJson refuses, while it parses, any document nested
// deeper than kMaxJsonDepth (the outermost array or object is level 1; real documents stay under ten),
// so no deep value ever exists in memory.
//
// Returns the document, or nullopt for text that is not exactly one JSON value (trailing text included)
// or that is nested too deep; `error`, when given, then receives a readable reason ("nested deeper than
// 64 levels", or the parser's message with its byte position). Never throws. Callers treat a refused
// document like any other bad one: a remote answer as no answer, a stored record as absent.
constexpr int kMaxJsonDepth = 64;

std::optional<nlohmann::json> readJson(std::string_view text, std::string* error = nullptr);

}  // namespace rt
