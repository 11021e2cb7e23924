/*
 * Simulates playback by bookkeeping: startVoice works out when a play would end and stores that
 * beside its generation, and tick later compares the stored times with the clock. A due play is
 * not ended here; postVoiceEnded queues the notice and the base class frees the channel when the
 * queue drains. The base class holds volumes and live state, so liveVolumes and isMuted compute
 * their answers from it on request.
 */
#include "runtime/sound/RecordingSoundBackend.h"

#include <filesystem>
#include <fstream>
#include <limits>

#include "runtime/app/Clock.h"
#include "runtime/log/Log.h"
#include "runtime/sound/MixerDevice.h"

namespace rt {

// Sized from channelCount(), not the argument, because the base clamps negatives: -3 gives 0
// effect channels and one entry, the music.
RecordingSoundBackend::RecordingSoundBackend(int channels)
    : SoundBackend(channels), timings_(static_cast<size_t>(channelCount()) + 1) {}

RecordingSoundBackend::~RecordingSoundBackend() = default;

RecordingSoundBackend::Timing& RecordingSoundBackend::timingOf(int channel) {
  return channel == SoundHandle::kMusicChannel ? timings_.back() : timings_[static_cast<size_t>(channel)];
}

std::optional<double> RecordingSoundBackend::lengthMs(const std::string& path) {
  if (auto it = lengths_.find(path); it != lengths_.end()) return it->second;
  std::error_code ec;
  // Misses are not cached, so a file created later is still found.
  if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary)) return std::nullopt;
  if (!deviceTried_) {
    // Set before the attempt, so a failed acquire is not repeated for every new file.
    deviceTried_ = true;
    std::string error;
    device_ = MixerDevice::acquire(true, error);
    if (!device_) logInfo("Sound", "cannot decode sound lengths (", error, ")");
  }
  std::optional<double> length = device_ ? device_->fileLengthMs(path) : std::nullopt;
  if (!length) {
    logWarning("Sound", "cannot decode ", path, "; it lasts ", static_cast<long long>(kDefaultLengthMs), " ms");
    length = kDefaultLengthMs;
  }
  // The fallback length is cached too, which keeps the warning to one per path.
  lengths_[path] = *length;
  return length;
}

bool RecordingSoundBackend::startVoice(const Start& start, std::string& error) {
  auto length = lengthMs(start.path);
  if (!length) {
    error = "cannot read " + start.path;
    return false;
  }
  double now = Clock::current().exact();
  Timing& t = timingOf(start.channel);
  t.pending = true;
  t.generation = start.generation;
  // A 250 ms file with loops 2 ends at now + 750. kForever is -1 and would give a factor of 0, an
  // immediate end, hence the separate case.
  t.endsAt = start.loops == PlayOptions::kForever ? std::numeric_limits<double>::infinity()
                                                  : now + *length * (start.loops + 1);
  plays_.push_back({start.source.name, start.path, start.volume, Clock::current().now(),
                    start.channel == SoundHandle::kMusicChannel, {start.channel, start.generation}});
  return true;
}

void RecordingSoundBackend::haltVoice(int channel) { timingOf(channel).pending = false; }

void RecordingSoundBackend::tick() {
  double now = Clock::current().exact();
  auto due = [&](int channel) {
    Timing& t = timingOf(channel);
    if (!t.pending || t.endsAt > now) return;
    // Cleared before posting, since the voice stays live until the drain and another tick could
    // otherwise post a second notice.
    t.pending = false;
    postVoiceEnded(channel, t.generation);
  };
  for (int c = 0; c < channelCount(); ++c) due(c);
  due(SoundHandle::kMusicChannel);
}

std::vector<RecordingSoundBackend::PlayRecord> RecordingSoundBackend::playedSince(size_t mark) const {
  // A mark past the end would form an invalid iterator range.
  if (mark >= plays_.size()) return {};
  return {plays_.begin() + static_cast<std::ptrdiff_t>(mark), plays_.end()};
}

void RecordingSoundBackend::noteMiss(const SoundSource& source, const std::string&) {
  misses_.push_back(source.name);
}

std::map<int, double> RecordingSoundBackend::liveVolumes() const {
  std::map<int, double> volumes;
  auto add = [&](int channel) {
    const Voice* v = voiceAt(channel);
    if (v && v->live) volumes[channel] = audible(v->volume);
  };
  for (int c = 0; c < channelCount(); ++c) add(c);
  add(SoundHandle::kMusicChannel);
  return volumes;
}

bool RecordingSoundBackend::isMuted() const {
  auto volumes = liveVolumes();
  if (volumes.empty()) return audible(1.0) == 0.0;
  for (auto& [channel, volume] : volumes) {
    if (volume > 0) return false;
  }
  return true;
}

}  // namespace rt
