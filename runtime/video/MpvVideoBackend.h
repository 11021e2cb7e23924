#pragma once
#include <memory>
#include <vector>

#include "runtime/video/MpvVideoStream.h"
#include "runtime/video/VideoBackend.h"

namespace rt {

// The app's video backend: one libmpv player per stream (see MpvVideoStream). A stream that cannot start
// mpv falls back to one that reports an Error for every play. tick() renders new frames of every live
// stream into its target.
class MpvVideoBackend : public VideoBackend {
 public:
  explicit MpvVideoBackend(MpvVideoStream::Options options = defaultOptions());
  std::shared_ptr<VideoStream> createStream() override;
  void tick() override;
  const char* name() const override { return "mpv"; }
  // `ao=null` when SDL plays to its dummy driver (tests, headless), else mpv's own choice.
  static MpvVideoStream::Options defaultOptions();

 private:
  MpvVideoStream::Options options_;
  std::vector<std::weak_ptr<MpvVideoStream>> streams_;
};

}  // namespace rt
