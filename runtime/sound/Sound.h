#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"

namespace rt {

// One play on one channel. The generation grows with every play on the channel, so a handle kept after its
// play ended (or was stopped) never reaches the next play there. The default handle names nothing.
struct SoundHandle {
  static constexpr int kNoChannel = -1;
  static constexpr int kMusicChannel = -2;  // the one music voice
  int channel = kNoChannel;
  uint32_t generation = 0;

  bool valid() const { return channel != kNoChannel && generation != 0; }
  bool isMusic() const { return channel == kMusicChannel; }
  bool operator==(const SoundHandle&) const = default;
};

// What to play: a sound id of the sound library (see SoundBackend::setLibrary) or a loose audio file
// (wav, ogg, mp3) by path.
struct SoundSource {
  enum class Kind { LibraryId, File };
  Kind kind = Kind::LibraryId;
  std::string name;  // the id or the path

  static SoundSource id(std::string soundId) { return {Kind::LibraryId, std::move(soundId)}; }
  static SoundSource file(std::string path) { return {Kind::File, std::move(path)}; }
};

// Per play: volume in 0..1 (clamped), extra repeats (0 = once, -1 or any negative = forever) and the slot told when the play
// ends by itself (its payload is the play's SoundHandle). The slot holds its receiver weakly.
struct PlayOptions {
  static constexpr int kForever = -1;
  double volume = 1;
  int loops = 0;
  Slot onEnd;
};

// id -> file path; nullopt for an unknown id.
using SoundLookup = std::function<std::optional<std::string>(const std::string& soundId)>;

// Plays effects on a fixed set of channels and one music voice; all calls on the main thread.
//
// Promises:
// - A play that ends by itself posts an end notice to rt::MainQueue carrying the channel's generation; the
//   notice runs the play's onEnd at the next drain. A notice whose generation is no longer the channel's
//   live play (it was stopped, or replaced) is ignored, so stop() never produces an end.
// - A request that cannot play (unknown id, unreadable file, no free channel, no audio device) returns an
//   invalid handle, reports why on stderr, and runs its onEnd at the next MainQueue drain, never during play().
// - The volume a sound is heard at is its own volume times the master volume, or 0 while muted.
// - playMusic replaces the current music (the old one is stopped: no end notice); loops default to forever.
class SoundBackend : public Object {
 public:
  explicit SoundBackend(int channels);
  ~SoundBackend() override;
  SoundBackend(const SoundBackend&) = delete;
  SoundBackend& operator=(const SoundBackend&) = delete;

  // The sound library: a fixed mapping (relative paths are taken inside baseDir) or a lookup function.
  void setLibrary(std::map<std::string, std::string> idToFile, std::string baseDir = {});
  void setLibrary(SoundLookup lookup);
  // The file a source names, or nullopt for an unknown id.
  std::optional<std::string> resolve(const SoundSource& source) const;

  SoundHandle play(const SoundSource& source, PlayOptions options = {});
  SoundHandle playMusic(const SoundSource& source, PlayOptions options = musicOptions());
  static PlayOptions musicOptions() { return PlayOptions{1, PlayOptions::kForever, {}}; }

  // Stops the play if it is still live; stale and invalid handles are ignored. No end notice follows.
  void stop(SoundHandle handle);
  void stopMusic();
  void stopAll();

  // Changes a live play's own volume (0..1); stale handles are ignored.
  void setVolume(SoundHandle handle, double volume);
  // A live play's own volume, or nullopt; audibleVolume adds master volume and mute.
  std::optional<double> volume(SoundHandle handle) const;
  std::optional<double> audibleVolume(SoundHandle handle) const;
  // True from play() until its end notice ran or it was stopped.
  bool isPlaying(SoundHandle handle) const;
  // The live music, or an invalid handle.
  SoundHandle music() const;

  // Master volume and mute for everything (the app mutes while in the background).
  void setMasterVolume(double volume);
  double masterVolume() const { return master_; }
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  int channelCount() const { return channels_; }

  // Called once per frame by the frame loop; backends that end plays themselves do it here.
  virtual void tick() {}

 protected:
  struct Start {
    int channel;  // an effect channel or SoundHandle::kMusicChannel
    uint32_t generation;
    const SoundSource& source;
    const std::string& path;
    double volume;   // the play's own volume
    double audible;  // what it is heard at (master volume and mute applied)
    int loops;
  };
  struct Voice {
    bool live = false;
    uint32_t generation = 0;
    double volume = 1;
    std::string sourceName;
    Slot onEnd;
  };

  // Starts a play on a free channel; false (with the reason in `error`) when it cannot.
  virtual bool startVoice(const Start& start, std::string& error) = 0;
  // Silences a channel at once. A backend's own end notice for it, if any, is ignored.
  virtual void haltVoice(int channel) = 0;
  virtual void applyVolume(int channel, double audible) = 0;
  // A request that could not play, for backends that keep a record.
  virtual void noteMiss(const SoundSource& source, const std::string& reason) {}

  // The end notice, on the main thread: ends the live play of that channel and generation, else nothing.
  void voiceEnded(int channel, uint32_t generation);
  // Posts voiceEnded to the main queue; dropped if this backend is gone by then.
  void postVoiceEnded(int channel, uint32_t generation);
  bool isLive(int channel, uint32_t generation) const;
  const Voice* voiceAt(int channel) const;
  double audible(double volume) const { return muted_ ? 0.0 : volume * master_; }

 private:
  SoundHandle start(int channel, const SoundSource& source, PlayOptions& options);
  void fail(const SoundSource& source, const std::string& reason, Slot onEnd);
  Voice* voiceFor(int channel);
  int freeChannel() const;
  void reapplyVolumes();

  int channels_;
  std::vector<Voice> voices_;  // effect channels, then the music voice
  SoundLookup lookup_;
  double master_ = 1;
  bool muted_ = false;
};

// The backend of the run. Until one is installed, a silent backend answers: every play fails (its onEnd
// runs on the next drain).
class Sound {
 public:
  static SoundBackend& backend();
  static std::shared_ptr<SoundBackend> backendShared();
  // Installs the run's backend; null restores the silent one.
  static void setBackend(std::shared_ptr<SoundBackend> backend);
};

}  // namespace rt
