#include "controller/sound/BgSound.h"

#include "controller/sound/SoundCtrller.h"

BgSound::~BgSound() = default;

void BgSound::changeSound(const std::string& id) {
  if (id == id_) return;
  rt::Sound::backend().stop(channel_);
  id_ = id;
  playOnce();
}

void BgSound::update() { rt::Sound::backend().setVolume(channel_, owner_.musicVolume()); }

void BgSound::playOnce() {
  rt::PlayOptions options{owner_.musicVolume(), 0, rt::slot(&BgSound::onPlayEnd, this)};
  channel_ = rt::Sound::backend().playMusic(rt::SoundSource::id(id_), std::move(options));
  if (!channel_.valid()) id_.clear();  // not current: a later changeSound of the same id tries again
}

void BgSound::onPlayEnd(const rt::SoundHandle& ended) {
  // Failed plays end with an invalid handle, and a stopped track never ends: only the live track repeats.
  if (!ended.valid() || ended != channel_) return;
  playOnce();
}
