/*
 * Parses text into a json value through the parser's event interface. sax_parse reports what it
 * reads to DepthLimitedBuilder, which counts nesting and forwards to the library's document
 * builder; a false return stops the parse. readJson then takes the reason from the builder and
 * discards the partly filled root.
 */
#include "runtime/json/JsonReader.h"

namespace rt {

namespace {

using json = nlohmann::json;

// nlohmann's own document builder behind a depth count: an array or object past the limit stops the
// parse before it is built.
class DepthLimitedBuilder {
 public:
  // False turns off exceptions in the library's builder.
  explicit DepthLimitedBuilder(json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  // The count comes first, so && keeps a refused container from reaching dom_.
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool key(json::string_t& v) { return dom_.key(v); }
  bool end_object() { return leave() && dom_.end_object(); }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() { return leave() && dom_.end_array(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool enter() {
    // With a limit of 64, the 64th open container passes and the 65th fails; leave lowers the
    // count, so siblings do not add up.
    if (++depth_ <= kMaxJsonDepth) return true;
    error_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

std::optional<nlohmann::json> readJson(std::string_view text, std::string* error) {
  json root;
  DepthLimitedBuilder builder(root);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {  // allocation failures; the parser itself reports through the builder
    if (error) *error = e.what();
    return std::nullopt;
  }
  if (!ok) {
    // The fixed text covers a failure for which no message was recorded.
    if (error) *error = builder.error().empty() ? "not JSON" : builder.error();
    return std::nullopt;
  }
  return root;
}

}  // namespace rt
