/*
 * Gives a data-carrying event its text forms: a bracketed summary of its flags, and one key of its
 * data as text.
 */
#include "events/ExEvent.h"

std::string ExEvent::toString() const {
  return "[ExEvent type=\"" + type() + "\" bubbles=" + (bubbles() ? "true" : "false") +
         " cancelable=" + (cancelable() ? "true" : "false") +
         " eventPhase=" + std::to_string(static_cast<int>(eventPhase())) + "]";
}

std::optional<std::string> ExEvent::field(std::string_view key) const {
  if (!_data.is_object()) return std::nullopt;
  auto it = _data.find(std::string(key));
  if (it == _data.end()) return std::nullopt;
  // Strings come back without quotes, other values as JSON text: 5 gives "5", a JSON null "null".
  return it->is_string() ? it->get<std::string>() : it->dump();
}
