#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/net/Http.h"
#include "runtime/video/VideoBackend.h"

namespace rt {

// What a scripted video is: its metadata, how it fails, and the picture shown as its every frame.
struct ScriptedMedia {
  enum class Fault { None, NotFound, Undecodable, Stall };
  double duration = 10;
  int width = 1280;
  int height = 720;
  Fault fault = Fault::None;
  std::string poster;             // a PNG file; empty (or unreadable): a plain colour
  uint32_t color = 0xff2d6cdf;    // ARGB
};

class ScriptedVideoStream;

// The video backend of tests and headless runs: nothing is decoded, but each stream runs on rt::Clock time
// as a player would. A play posts MetaData and BufferFull, the position then grows with the clock while
// not paused, and at the length the stream stops on its end and posts End; a seek posts SeekStart,
// SeekDone and BufferFull. A scripted fault gives an Error instead (NotFound, Undecodable) or nothing at
// all (Stall: the stream waits for data for ever).
// What an address is: its script, else for a file of the assets the sidecar "<file>.json" that the asset
// build writes ({"duration", "width", "height", "poster"}, the poster beside the file), else NotFound.
// An http(s) address without a script is asked of its server: the sidecar "<address>.json" is fetched
// (its poster, if any, is not), and the play starts when it arrives; a server that answers with an error
// status gives NotFound's Error, one that sends nothing for URL_TIMEOUT_MS an Error too, as a stalled
// stream would after the network timeout.
class ScriptedVideoBackend : public VideoBackend {
 public:
  static constexpr long URL_TIMEOUT_MS = 10000;

  std::shared_ptr<VideoStream> createStream() override;
  void tick() override;
  const char* name() const override { return "scripted"; }

  // Scripts an address as play() receives it once resolved (URLs as they are, files as absolute paths).
  void script(const std::string& address, ScriptedMedia media) { scripts_[address] = std::move(media); }
  ScriptedMedia mediaFor(const std::string& address) const;
  // Whether play() asks the address's server for its sidecar (an unscripted http(s) address).
  bool fetches(const std::string& address) const;
  // The live streams, oldest first.
  std::vector<std::shared_ptr<ScriptedVideoStream>> streams() const;

 private:
  std::map<std::string, ScriptedMedia> scripts_;
  std::vector<std::weak_ptr<ScriptedVideoStream>> streams_;
};

// A stream of the scripted backend; its commands are kept for tests ("play ADDRESS", "pause", "resume",
// "seek S", "stop", "volume V").
class ScriptedVideoStream : public VideoStream {
 public:
  explicit ScriptedVideoStream(const ScriptedVideoBackend& backend);
  double time() const override { return position_; }
  const std::vector<std::string>& commands() const { return commands_; }
  const std::string& address() const { return address_; }
  bool atEnd() const { return atEnd_; }
  // Advances the position by the clock and paints the poster into a newly attached target.
  void tick();

 protected:
  void startPlay(const std::string& address) override;
  void setPausedState(bool paused) override;
  void startSeek(double seconds) override;
  void stopPlay() override;
  void applyVolume(double volume) override;

 private:
  void paint();
  void run();
  void onSidecar(const HttpResult& result);
  const ScriptedVideoBackend& backend_;
  HttpRequest sidecarRequest_;
  ScriptedMedia media_;
  std::string address_;
  std::vector<std::string> commands_;
  double position_ = 0;
  double lastClock_ = 0;
  bool running_ = false;  // playing data (loaded, not paused, not at its end)
  bool atEnd_ = false;
  std::weak_ptr<VideoTarget> painted_;
  int paintedW_ = 0, paintedH_ = 0;
};

}  // namespace rt
