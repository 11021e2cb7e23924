#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/sound/Sound.h"

namespace rt {

class MixerDevice;

// The sound backend of headless runs and tests: nothing is heard, but every play lasts as long as its file
// (decoded once per file by SDL_mixer on the dummy audio driver) times its repeats, on rt::Clock time, so
// chains that wait on sound ends run as on a device. tick() posts the end notices of plays whose time is up.
// A file that exists but cannot be decoded lasts kDefaultLengthMs (reported once); a missing file, an
// unknown id or a full channel set fails like on a device.
class RecordingSoundBackend : public SoundBackend {
 public:
  static constexpr int kDefaultChannels = 16;
  static constexpr double kDefaultLengthMs = 1000;

  struct PlayRecord {
    std::string name;  // the sound id, or the path of a loose file
    std::string path;
    double volume;     // the play's own volume at its start
    uint32_t timeMs;   // Clock time of the start
    bool music;
    SoundHandle handle;
  };

  explicit RecordingSoundBackend(int channels = kDefaultChannels);
  ~RecordingSoundBackend() override;

  void tick() override;

  // Every play that started, in order; a mark is a count of them, so playedSince(mark) lists the later ones.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  size_t mark() const { return plays_.size(); }
  std::vector<PlayRecord> playedSince(size_t mark) const;
  // Names of requests that could not play, in order.
  const std::vector<std::string>& misses() const { return misses_; }

  // The audible volume (own x master, 0 when muted) of each live play, music included, by handle.
  std::map<int, double> liveVolumes() const;
  // True when the music and every live effect are at audible volume 0; with nothing live, whether the
  // master output is silent (muted or master volume 0).
  bool isMuted() const;

  // The length a file plays for once (decoded, or the default), cached per path; nullopt for a missing file.
  std::optional<double> lengthMs(const std::string& path);

 protected:
  bool startVoice(const Start& start, std::string& error) override;
  void haltVoice(int channel) override;
  void applyVolume(int, double) override {}
  void noteMiss(const SoundSource& source, const std::string& reason) override;

 private:
  struct Timing {
    bool pending = false;  // live and its end notice not yet posted
    uint32_t generation = 0;
    double endsAt = 0;     // Clock ms; infinite for endless loops
  };
  Timing& timingOf(int channel);

  std::shared_ptr<MixerDevice> device_;
  bool deviceTried_ = false;
  std::map<std::string, double> lengths_;
  std::vector<Timing> timings_;  // effect channels, then music
  std::vector<PlayRecord> plays_;
  std::vector<std::string> misses_;
};

}  // namespace rt
