/*
 * Keeps one voice per channel and leaves the actual output to the virtual hooks. A request
 * resolves its source to a path, asks startVoice to begin, and only then marks the voice live
 * under a new generation. Stopping, volume changes and end notices all pass through isLive, which
 * compares that generation, so late or stale handles fall away. Callbacks for failures and natural
 * ends are delivered through MainQueue, and the installed backend is shared through one static
 * pointer.
 */
#include "runtime/sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "runtime/app/MainQueue.h"
#include "runtime/assets/AssetMisses.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

// NaN is caught first because std::clamp would hand it back unchanged, and it would then spread
// into every audible volume.
double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

const char* kindName(const SoundSource& s) { return s.kind == SoundSource::Kind::LibraryId ? "sound id" : "file"; }

}  // namespace

// channels_ is declared before voices_, so the extra music slot is added to the already clamped
// count.
SoundBackend::SoundBackend(int channels) : channels_(std::max(0, channels)), voices_(channels_ + 1) {}

SoundBackend::~SoundBackend() = default;

void SoundBackend::setLibrary(std::map<std::string, std::string> idToFile, std::string baseDir) {
  // The lambda owns the map and base path, so lookups do not depend on the caller's copies. With
  // an empty base, a relative path is returned as it stands.
  lookup_ = [map = std::move(idToFile), base = std::filesystem::path(baseDir)](
                const std::string& id) -> std::optional<std::string> {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    std::filesystem::path file(it->second);
    if (file.is_relative() && !base.empty()) file = base / file;
    return file.string();
  };
}

void SoundBackend::setLibrary(SoundLookup lookup) { lookup_ = std::move(lookup); }

std::optional<std::string> SoundBackend::resolve(const SoundSource& source) const {
  // A loose path is passed on without checking that it exists; startVoice has to report an
  // unreadable file.
  if (source.kind == SoundSource::Kind::File) return source.name;
  if (!lookup_) return std::nullopt;
  return lookup_(source.name);
}

SoundHandle SoundBackend::play(const SoundSource& source, PlayOptions options) {
  // This only finds a channel and reserves nothing; it becomes occupied when start() sets live.
  int channel = freeChannel();
  if (channel == SoundHandle::kNoChannel) {
    fail(source, "no free channel", std::move(options.onEnd));
    return {};
  }
  return start(channel, source, options);
}

SoundHandle SoundBackend::playMusic(const SoundSource& source, PlayOptions options) {
  // The old music stops before the new source is resolved, so a failed request leaves no music
  // playing.
  stopMusic();
  return start(SoundHandle::kMusicChannel, source, options);
}

SoundHandle SoundBackend::start(int channel, const SoundSource& source, PlayOptions& options) {
  auto path = resolve(source);
  if (!path) {
    AssetMisses::report(AssetMisses::Kind::Sound, source.name, "the sound library");
    fail(source, "unknown sound id", std::move(options.onEnd));
    return {};
  }
  Voice& v = *voiceFor(channel);
  // The new generation stays local until startVoice succeeds, so a failed start leaves the voice
  // as it was.
  uint32_t generation = v.generation + 1;
  // After 4294967295 the unsigned counter wraps to 0, which isLive rejects, so it skips to 1.
  if (generation == 0) generation = 1;  // 0 never names a play
  double volume = clampVolume(options.volume);
  int loops = options.loops < 0 ? PlayOptions::kForever : options.loops;
  std::string error;
  // Own and audible volume travel separately: 0.5 under a master of 0.5 is heard at 0.25, while
  // the voice stores 0.5.
  if (!startVoice(Start{channel, generation, source, *path, volume, audible(volume), loops}, error)) {
    fail(source, error.empty() ? "cannot play " + *path : error, std::move(options.onEnd));
    return {};
  }
  v.live = true;
  v.generation = generation;
  v.volume = volume;
  v.sourceName = source.name;
  v.onEnd = std::move(options.onEnd);
  return {channel, generation};
}

void SoundBackend::fail(const SoundSource& source, const std::string& reason, Slot onEnd) {
  logWarning("Sound", "cannot play ", kindName(source), " '", source.name, "': ", reason);
  noteMiss(source, reason);
  // The queued callback captures only the slot, not this backend, so it still runs if the backend
  // is destroyed before the drain.
  if (onEnd) MainQueue::instance().post([onEnd = std::move(onEnd)] { onEnd(SoundHandle{}); });
}

void SoundBackend::stop(SoundHandle handle) {
  if (!isLive(handle.channel, handle.generation)) return;
  Voice& v = *voiceFor(handle.channel);
  // The voice is dead and its slot dropped before haltVoice runs, so an end reported from inside
  // the halt finds nothing to end. The generation is kept for the next play to count up from.
  v.live = false;
  v.onEnd = {};
  haltVoice(handle.channel);
}

void SoundBackend::stopMusic() { stop(music()); }

void SoundBackend::stopAll() {
  // Idle channels need no test here: stop() ignores a voice that is not live, including one still
  // at generation 0.
  for (int c = 0; c < channels_; ++c) stop({c, voices_[c].generation});
  stopMusic();
}

void SoundBackend::setVolume(SoundHandle handle, double volume) {
  if (!isLive(handle.channel, handle.generation)) return;
  Voice& v = *voiceFor(handle.channel);
  v.volume = clampVolume(volume);
  applyVolume(handle.channel, audible(v.volume));
}

std::optional<double> SoundBackend::volume(SoundHandle handle) const {
  if (!isLive(handle.channel, handle.generation)) return std::nullopt;
  return voiceAt(handle.channel)->volume;
}

std::optional<double> SoundBackend::audibleVolume(SoundHandle handle) const {
  auto v = volume(handle);
  if (!v) return std::nullopt;
  return audible(*v);
}

bool SoundBackend::isPlaying(SoundHandle handle) const { return isLive(handle.channel, handle.generation); }

SoundHandle SoundBackend::music() const {
  const Voice& v = voices_.back();
  return v.live ? SoundHandle{SoundHandle::kMusicChannel, v.generation} : SoundHandle{};
}

void SoundBackend::setMasterVolume(double volume) {
  master_ = clampVolume(volume);
  reapplyVolumes();
}

void SoundBackend::setMuted(bool muted) {
  muted_ = muted;
  reapplyVolumes();
}

// Pushes recomputed output levels to live voices without touching their own volumes, so unmuting
// brings back the earlier balance.
void SoundBackend::reapplyVolumes() {
  for (int c = 0; c < channels_; ++c) {
    if (voices_[c].live) applyVolume(c, audible(voices_[c].volume));
  }
  if (voices_.back().live) applyVolume(SoundHandle::kMusicChannel, audible(voices_.back().volume));
}

void SoundBackend::voiceEnded(int channel, uint32_t generation) {
  if (!isLive(channel, generation)) return;
  Voice& v = *voiceFor(channel);
  v.live = false;
  Slot onEnd = std::move(v.onEnd);
  v.onEnd = {};
  // The channel is free before the slot runs, so the slot may start the next sound at once.
  onEnd(SoundHandle{channel, generation});
}

void SoundBackend::postVoiceEnded(int channel, uint32_t generation) {
  // The generation is captured at posting time. If play 4 is stopped and play 5 starts on the
  // channel before the drain, the notice for 4 no longer matches. The life token is tested before
  // self is used.
  MainQueue::instance().post([self = this, life = lifeToken(), channel, generation] {
    if (life.expired()) return;
    self->voiceEnded(channel, generation);
  });
}

bool SoundBackend::isLive(int channel, uint32_t generation) const {
  const Voice* v = voiceAt(channel);
  return v && v->live && generation != 0 && v->generation == generation;
}

const SoundBackend::Voice* SoundBackend::voiceAt(int channel) const {
  return const_cast<SoundBackend*>(this)->voiceFor(channel);
}

SoundBackend::Voice* SoundBackend::voiceFor(int channel) {
  // Tested before the range check, because the music channel is negative as well. Other
  // out-of-range numbers, kNoChannel included, give null, so callers check isLive first or handle
  // null.
  if (channel == SoundHandle::kMusicChannel) return &voices_.back();
  if (channel < 0 || channel >= channels_) return nullptr;
  return &voices_[channel];
}

// The lowest idle channel wins: with 0 and 1 live it returns 2. A finished play still occupies its
// channel until its end notice has been drained.
int SoundBackend::freeChannel() const {
  for (int c = 0; c < channels_; ++c) {
    if (!voices_[c].live) return c;
  }
  return SoundHandle::kNoChannel;
}

// --- the backend of the run ---

namespace {

// Plays nothing: every request fails and completes on the next drain.
class SilentSoundBackend : public SoundBackend {
 public:
  // One channel lets play() get past the free-channel check and fail in startVoice with its own
  // reason; as no start succeeds, that channel stays free.
  SilentSoundBackend() : SoundBackend(1) {}

 protected:
  bool startVoice(const Start&, std::string& error) override {
    error = "no sound backend installed";
    return false;
  }
  void haltVoice(int) override {}
  void applyVolume(int, double) override {}
};

// Built on first use, so it works during static initialisation too. Returning a reference lets
// setBackend replace the pointer in place.
std::shared_ptr<SoundBackend>& installedBackend() {
  static std::shared_ptr<SoundBackend> backend = std::make_shared<SilentSoundBackend>();
  return backend;
}

}  // namespace

// The reference does not keep the backend alive across setBackend; use backendShared() to hold it
// longer.
SoundBackend& Sound::backend() { return *installedBackend(); }

std::shared_ptr<SoundBackend> Sound::backendShared() { return installedBackend(); }

void Sound::setBackend(std::shared_ptr<SoundBackend> backend) {
  installedBackend() = backend ? std::move(backend) : std::make_shared<SilentSoundBackend>();
}

}  // namespace rt
