#pragma once
#include <map>
#include <memory>
#include <string>

#include "runtime/sound/Sound.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace rt {

class MixerDevice;

// The sound backend of the app: SDL2_mixer on the audio device SDL picks (SDL_AUDIODRIVER honoured).
// Effects play as chunks decoded once per file and cached for the backend's life; music streams from its
// file through Mix_Music. SDL_mixer reports finished channels and music on its audio thread; those
// callbacks only post an end notice (channel, generation) to rt::MainQueue.
// Only one mixer backend is live at a time (SDL_mixer's finish callbacks are global); a newer one takes
// them over. When the device cannot open, ok() is false, error() says why, and every play fails.
class MixerSoundBackend : public SoundBackend {
 public:
  static constexpr int kDefaultChannels = 16;
  static constexpr int kMaxChannels = 64;

  explicit MixerSoundBackend(int channels = kDefaultChannels);
  ~MixerSoundBackend() override;

  bool ok() const { return device_ != nullptr; }
  const std::string& error() const { return error_; }

 protected:
  bool startVoice(const Start& start, std::string& error) override;
  void haltVoice(int channel) override;
  void applyVolume(int channel, double audible) override;

 private:
  static void onChannelFinished(int channel);
  static void onMusicFinished();
  static void deliver(int channel, uint32_t generation, uint64_t serial);
  void musicEnded(uint32_t generation);
  Mix_Chunk* chunk(const std::string& path, std::string& error);
  void freeMusic();

  std::shared_ptr<MixerDevice> device_;
  std::string error_;
  uint64_t serial_;
  std::map<std::string, Mix_Chunk*> chunks_;
  _Mix_Music* music_ = nullptr;
  int musicRepeatsLeft_ = 0;  // Mix_PlayMusic cannot play a file exactly twice, so repeats are ours
};

}  // namespace rt
