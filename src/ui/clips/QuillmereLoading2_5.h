#pragma once
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

// The brand intro: the maker's animated logo, played once per run. From frame 2 a press on it skips to
// frame 407 and plays on (every press before frame 408 does, so the ending always shows); frame 408 stops
// listening and plays the jingle at once ("SD_QUILLMERE_CN" for lang 2 or 3, else "SD_QUILLMERE_EN");
// frame 480 stops the clip and sends the bubbling "LoadCompleted" once.
class QuillmereLoading2_5 : public rt::MovieClip {
 public:
  static constexpr const char* LOAD_COMPLETED = "LoadCompleted";
  static constexpr const char* SD_QUILLMERE_EN = "SD_QUILLMERE_EN";
  static constexpr const char* SD_QUILLMERE_CN = "SD_QUILLMERE_CN";
  static constexpr int kListenFrame = 2;
  static constexpr int kSkipFrame = 407;
  static constexpr int kJingleFrame = 408;
  static constexpr int kLastFrame = 480;

  QuillmereLoading2_5();

  bool listening() const { return listening_; }
  // The jingle of a display language.
  static const char* jingleFor(int lang);

 private:
  void onListenFrame();
  void onJingleFrame();
  void onLastFrame();
  void onPress();
  void stopListening();
  bool listening_ = false;
};
