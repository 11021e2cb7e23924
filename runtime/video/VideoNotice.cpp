/*
 * Turns a notice kind into the spelling of its enumerator; the switch has no default, so a value
 * outside the enum ends at "?".
 */
#include "runtime/video/VideoNotice.h"

namespace rt {

const char* VideoNotice::name(Kind kind) {
  switch (kind) {
    case Kind::MetaData: return "MetaData";
    case Kind::BufferFull: return "BufferFull";
    case Kind::End: return "End";
    case Kind::SeekStart: return "SeekStart";
    case Kind::SeekDone: return "SeekDone";
    case Kind::Paused: return "Paused";
    case Kind::Unpaused: return "Unpaused";
    case Kind::Error: return "Error";
  }
  return "?";
}

}  // namespace rt
