/*
 * Plays effects and music through SDL_mixer and brings their ends back to the main thread.
 * startVoice() records a play's generation in a global atomic slot; when the sound finishes, a
 * callback copies that generation and the backend's serial into a notice on MainQueue. deliver()
 * drops notices meant for another backend and passes the rest on with their generation, so a late
 * notice can be told from the channel's current play.
 */
#include "runtime/sound/MixerSoundBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "runtime/app/MainQueue.h"
#include "runtime/log/Log.h"
#include "runtime/sound/MixerDevice.h"

namespace rt {

namespace {

// The music takes the extra slot after those of the effect channels.
constexpr size_t kMusicSlot = MixerSoundBackend::kMaxChannels;

// Read on the audio thread by the finish callbacks: the generation of each channel's latest play (the
// music's last) and the serial of the backend owning the callbacks.
std::array<std::atomic<uint32_t>, MixerSoundBackend::kMaxChannels + 1> gGenerations{};
std::atomic<uint64_t> gSerial{0};

// Main thread only.
MixerSoundBackend* gActive = nullptr;
// Incremented before use, so serials start at 1 and 0 in gSerial can mean that no backend owns the
// callbacks.
uint64_t gLastSerial = 0;

// SDL_mixer's full volume is 128, so 0.5 becomes 64.
int mixVolume(double audible) { return static_cast<int>(std::lround(audible * MIX_MAX_VOLUME)); }

std::atomic<uint32_t>& generationSlot(int channel) {
  return gGenerations[channel == SoundHandle::kMusicChannel ? kMusicSlot : static_cast<size_t>(channel)];
}

}  // namespace

// The clamp keeps channel numbers within gGenerations.
MixerSoundBackend::MixerSoundBackend(int channels)
    : SoundBackend(std::clamp(channels, 0, kMaxChannels)), serial_(++gLastSerial) {
  device_ = MixerDevice::acquire(false, error_);
  if (!device_) {
    logWarning("Sound", "no audio device, sounds are silent: ", error_);
    return;
  }
  Mix_AllocateChannels(channelCount());
  // Set before the callbacks are registered, so that none of them can post a notice with the
  // previous backend's serial.
  gActive = this;
  gSerial = serial_;
  Mix_ChannelFinished(&MixerSoundBackend::onChannelFinished);
  Mix_HookMusicFinished(&MixerSoundBackend::onMusicFinished);
}

MixerSoundBackend::~MixerSoundBackend() {
  if (!device_) return;
  // A newer backend may have taken the callbacks over, and then they must stay. Otherwise they are
  // removed before the halt, so stopping the channels posts nothing; notices already queued fail
  // the check in deliver(). device_ is released only after this body, so the mixer is still open
  // while music and chunks are freed.
  if (gActive == this) {
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    gActive = nullptr;
    gSerial = 0;
    Mix_HaltChannel(-1);
  }
  freeMusic();
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);  // halts any channel still playing it
}

// Audio thread: post only.
void MixerSoundBackend::onChannelFinished(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return;
  // Read now rather than in the posted function, because the channel may be playing something
  // newer by the time that runs.
  uint32_t generation = gGenerations[static_cast<size_t>(channel)].load();
  uint64_t serial = gSerial.load();
  MainQueue::instance().post([=] { deliver(channel, generation, serial); });
}

void MixerSoundBackend::onMusicFinished() {
  uint32_t generation = gGenerations[kMusicSlot].load();
  uint64_t serial = gSerial.load();
  MainQueue::instance().post([=] { deliver(SoundHandle::kMusicChannel, generation, serial); });
}

void MixerSoundBackend::deliver(int channel, uint32_t generation, uint64_t serial) {
  if (!gActive || gActive->serial_ != serial) return;  // that backend is gone
  if (channel == SoundHandle::kMusicChannel) {
    gActive->musicEnded(generation);
  } else {
    gActive->voiceEnded(channel, generation);
  }
}

// Repeats keep the generation of the first play, so the voice counts as one until the last ends:
// loops of 2 gives three plays. A repeat that fails to start ends the voice at once.
void MixerSoundBackend::musicEnded(uint32_t generation) {
  if (!isLive(SoundHandle::kMusicChannel, generation)) return;
  if (musicRepeatsLeft_ > 0 && music_) {
    --musicRepeatsLeft_;
    if (Mix_PlayMusic(music_, 0) == 0) return;
    logWarning("Sound", "cannot repeat music: ", Mix_GetError());
  }
  voiceEnded(SoundHandle::kMusicChannel, generation);
}

// The returned chunk belongs to chunks_ and must not be freed by the caller. Failures are not
// cached, so a later play tries the file again.
Mix_Chunk* MixerSoundBackend::chunk(const std::string& path, std::string& error) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) {
    error = "cannot load " + path + ": " + Mix_GetError();
    return nullptr;
  }
  chunks_[path] = c;
  return c;
}

bool MixerSoundBackend::startVoice(const Start& start, std::string& error) {
  if (!device_) {
    error = "no audio device (" + error_ + ")";
    return false;
  }
  if (start.channel == SoundHandle::kMusicChannel) {
    // Comes before the new generation is stored, so an end notice caused by this halt still
    // carries the old one.
    freeMusic();
    music_ = Mix_LoadMUS(start.path.c_str());
    if (!music_) {
      error = "cannot load " + start.path + ": " + Mix_GetError();
      return false;
    }
    musicRepeatsLeft_ = std::max(0, start.loops);
    // Stored before playback starts, so even a very short piece reports its end under this
    // generation.
    generationSlot(start.channel) = start.generation;
    Mix_VolumeMusic(mixVolume(start.audible));
    // Only endless music loops inside SDL_mixer; a counted repeat is started by musicEnded().
    if (Mix_PlayMusic(music_, start.loops == PlayOptions::kForever ? -1 : 0) < 0) {
      error = std::string("Mix_PlayMusic: ") + Mix_GetError();
      freeMusic();
      return false;
    }
    return true;
  }
  Mix_Chunk* c = chunk(start.path, error);
  if (!c) return false;
  generationSlot(start.channel) = start.generation;
  Mix_Volume(start.channel, mixVolume(start.audible));
  // SDL_mixer counts loops as extra plays, so effects need no repeat counter here.
  if (Mix_PlayChannel(start.channel, c, start.loops) < 0) {
    error = std::string("Mix_PlayChannel: ") + Mix_GetError();
    return false;
  }
  return true;
}

void MixerSoundBackend::haltVoice(int channel) {
  if (!device_) return;
  if (channel == SoundHandle::kMusicChannel) {
    // Freeing also clears the repeat count, so an end notice still in the queue cannot start the
    // music again.
    freeMusic();
  } else {
    Mix_HaltChannel(channel);
  }
}

void MixerSoundBackend::applyVolume(int channel, double audible) {
  if (!device_) return;
  if (channel == SoundHandle::kMusicChannel) {
    Mix_VolumeMusic(mixVolume(audible));
  } else {
    Mix_Volume(channel, mixVolume(audible));
  }
}

void MixerSoundBackend::freeMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicRepeatsLeft_ = 0;
}

}  // namespace rt
