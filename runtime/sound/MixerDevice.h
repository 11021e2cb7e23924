#pragma once
#include <memory>
#include <optional>
#include <string>

namespace rt {

// SDL audio opened through SDL_mixer, shared by everything that needs it (the mixer backend plays on it;
// the recording backend decodes files with it to learn their lengths). The device closes when the last
// holder lets go.
class MixerDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kOutputChannels = 2;
  static constexpr int kChunkFrames = 1024;

  // The open device, opening it if none is: with forceDummy through SDL's dummy audio driver (no sound
  // device needed), else through the driver SDL picks (SDL_AUDIODRIVER honoured). A device already open is
  // shared whatever driver it uses. Null on failure, with SDL's reason in `error`.
  static std::shared_ptr<MixerDevice> acquire(bool forceDummy, std::string& error);

  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  int frequency() const { return frequency_; }
  int bytesPerFrame() const { return bytesPerFrame_; }
  const std::string& driver() const { return driver_; }

  // Length of an audio file in milliseconds, decoded by SDL_mixer; nullopt when it cannot be decoded.
  std::optional<double> fileLengthMs(const std::string& path) const;

 private:
  MixerDevice() = default;
  int frequency_ = kFrequency;
  int bytesPerFrame_ = 4;
  std::string driver_;
};

}  // namespace rt
