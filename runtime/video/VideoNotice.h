#pragma once
#include <string>

namespace rt {

// What a video says of itself: its length in seconds (0 when unknown, as for a live stream) and size.
struct VideoMeta {
  double duration = 0;
  int width = 0;
  int height = 0;
};

// A notice of a video stream, delivered on the main thread to the stream's listener.
//   MetaData   the file is open; `meta` holds its length and size
//   BufferFull the first frame after a start or a seek is ready and playback runs (unless paused)
//   End        playback reached the end (the stream then holds its last frame, paused)
//   SeekStart  a seek was taken up; SeekDone: it landed (BufferFull follows)
//   Paused, Unpaused  pause() and resume() took effect
//   Error      the address could not be played (refused, not found, not decodable, network gone); `message`
struct VideoNotice {
  enum class Kind { MetaData, BufferFull, End, SeekStart, SeekDone, Paused, Unpaused, Error };
  Kind kind = Kind::MetaData;
  VideoMeta meta;
  std::string message;

  static const char* name(Kind kind);
};

}  // namespace rt
