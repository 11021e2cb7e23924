/*
 * Formats an event's fields as text and tells touch input by the type's prefix.
 */
#include "runtime/events/Event.h"

#include <cstring>

namespace rt {

std::string Event::toString() const {
  return "[Event type=\"" + type_ + "\" bubbles=" + (bubbles_ ? "true" : "false") +
         " cancelable=" + (cancelable_ ? "true" : "false") + " eventPhase=" +
         std::to_string(static_cast<int>(phase_)) + "]";
}

// Only the first five characters count: touchTap passes, mouseDown does not.
bool PointerEvent::isTouch() const { return std::strncmp(type().c_str(), "touch", 5) == 0; }

}  // namespace rt
