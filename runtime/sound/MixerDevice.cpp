#include "runtime/sound/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace rt {

namespace {

constexpr int kDecoders = MIX_INIT_OGG | MIX_INIT_MP3;
constexpr double kMsPerSecond = 1000.0;

std::weak_ptr<MixerDevice>& sharedDevice() {
  static std::weak_ptr<MixerDevice> device;
  return device;
}

// Sets SDL's audio driver hint for the duration of a scope, then puts the previous value back.
class DriverHintScope {
 public:
  explicit DriverHintScope(const char* driver) : active_(driver != nullptr) {
    if (!active_) return;
    if (const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER)) previous_ = old;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  }
  ~DriverHintScope() {
    if (!active_) return;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!previous_.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, previous_.c_str());
  }

 private:
  bool active_;
  std::string previous_;
};

}  // namespace

std::shared_ptr<MixerDevice> MixerDevice::acquire(bool forceDummy, std::string& error) {
  if (auto device = sharedDevice().lock()) return device;
  {
    DriverHintScope hint(forceDummy ? "dummy" : nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
      error = std::string("SDL audio: ") + SDL_GetError();
      return nullptr;
    }
  }
  if ((Mix_Init(kDecoders) & kDecoders) != kDecoders) {
    // Missing decoders only fail the files that need them; say so once and carry on.
    SDL_Log("[Sound] some audio decoders are unavailable: %s", Mix_GetError());
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) < 0) {
    error = std::string("Mix_OpenAudio: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<MixerDevice> device(new MixerDevice());
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    device->frequency_ = frequency;
    device->bytesPerFrame_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
  }
  if (const char* driver = SDL_GetCurrentAudioDriver()) device->driver_ = driver;
  sharedDevice() = device;
  return device;
}

MixerDevice::~MixerDevice() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<double> MixerDevice::fileLengthMs(const std::string& path) const {
  // The music decoder reads the length from the stream headers where it can, without decoding all of it.
  if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (seconds > 0) return seconds * kMsPerSecond;
  }
  if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
    double frames = static_cast<double>(chunk->alen) / bytesPerFrame_;
    Mix_FreeChunk(chunk);
    return frames / frequency_ * kMsPerSecond;
  }
  return std::nullopt;
}

}  // namespace rt
