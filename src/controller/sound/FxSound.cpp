#include "controller/sound/FxSound.h"

#include "controller/sound/Constant.h"
#include "controller/sound/SoundCtrller.h"

FxSound::FxSound(SoundCtrller& owner, const std::string& id, int loop, rt::Slot callback, int groupId)
    : owner_(owner), sound_id(Constant::getSoudId(id)), loop_(loop < 0 ? 0 : loop), callback_(std::move(callback)),
      groupId_(groupId) {
  playOnce();
}

// The channel is left alone here: the controller stops what it drops, and the app's controller outlives the
// sound backend at exit.
FxSound::~FxSound() = default;

void FxSound::stop() {
  stopped_ = true;
  rt::Sound::backend().stop(channel_);
  channel_ = {};
}

void FxSound::update() { rt::Sound::backend().setVolume(channel_, owner_.fxVolume()); }

void FxSound::playOnce() {
  rt::PlayOptions options{owner_.fxVolume(), 0, rt::slot(&FxSound::onPlayEnd, this)};
  channel_ = rt::Sound::backend().play(rt::SoundSource::id(sound_id), std::move(options));
}

void FxSound::onPlayEnd(const rt::SoundHandle& ended) {
  if (stopped_ || finished_) return;
  // An invalid handle is a play that could not start: the effect ends now rather than retrying every frame.
  if (!ended.valid()) {
    complete();
    return;
  }
  ++played_;
  if (loop_ == 0 || played_ < loop_) {
    playOnce();
    return;
  }
  complete();
}

void FxSound::complete() {
  finished_ = true;
  channel_ = {};
  rt::Slot callback = std::move(callback_);
  callback_ = {};
  callback();
  // A callback that stopped this effect (stopFx of its own id) has already freed what the notice frees.
  if (!stopped_) owner_.onFxComplete(*this);
}
