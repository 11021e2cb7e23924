/*
 * Decides when a requested effect plays and keeps the live ones by id. A request either waits in
 * the queue or goes to play(), which constructs an FxSound, and that constructor starts the sound.
 * When its plays are over the effect calls onFxComplete, which drops it and, if it held the queue,
 * starts the next request. Mute changes are pushed to the live sounds, which read musicVolume() or
 * fxVolume() back.
 */
#include "controller/sound/SoundCtrller.h"

#include <algorithm>

#include "controller/OperatorHint.h"
#include "runtime/app/Random.h"

SoundCtrller& SoundCtrller::getInstance() {
  // Never destroyed: effects must not reach the sound backend while statics are torn down at exit.
  static SoundCtrller* instance = [] {
    auto* made = new SoundCtrller();
    // The lambdas use the captured pointer: a call to getInstance() from them while this
    // initializer still runs would re-enter it.
    OperatorHint::getInstance().setSound(
        [made](const std::string& id, const rt::Slot& onComplete) { made->showFxNow(id, 1, onComplete); },
        [made](const std::string& id) { made->stopFx(id); });
    return made;
  }();
  return *instance;
}

SoundCtrller::SoundCtrller() : bg_(*this) {}

SoundCtrller::~SoundCtrller() {
  stopAllFxs();
  // BgSound's own destructor leaves its channel alone, so the music is stopped here.
  rt::Sound::backend().stop(bg_.handle());
}

std::string SoundCtrller::spaced(const std::string& id) {
  std::string out = id;
  std::replace(out.begin(), out.end(), ' ', '_');
  return out;
}

void SoundCtrller::showFx(const std::string& id, int loop, rt::Slot onComplete, bool now) {
  Request request{spaced(id), loop, std::move(onComplete), now ? FxSound::GROUP_NOW : FxSound::GROUP_QUEUED};
  if (!now && (queueBusy() || !queue_.empty())) {
    queue_.push_back(std::move(request));
    return;
  }
  play(std::move(request));
}

void SoundCtrller::showFxNow(const std::string& id, int loop, rt::Slot onComplete) {
  showFx(id, loop, std::move(onComplete), true);
}

void SoundCtrller::play(Request request) {
  auto fx = std::make_shared<FxSound>(*this, request.id, request.loop, std::move(request.onComplete), request.group);
  bool takesTurn = request.group == FxSound::GROUP_QUEUED;
  auto old = registry_.find(request.id);
  if (old != registry_.end()) {
    // The cut effect's turn passes to the play that replaces it.
    if (old->second.get() == queueHolder_) takesTurn = true;
    // The holder is compared before this point because the erase may free the old effect, leaving
    // queueHolder_ dangling until it is set below.
    old->second->stop();
    registry_.erase(old);
  }
  if (takesTurn) queueHolder_ = fx.get();
  registry_[request.id] = std::move(fx);
}

// Searches by address, not by id: the key is the requested id while the effect keeps only the
// aliased one, so an effect filed under "FX_CARD_PEAR" reports "FX_PEAR_1".
void SoundCtrller::onFxComplete(FxSound& fx) {
  for (auto it = registry_.begin(); it != registry_.end(); ++it) {
    if (it->second.get() == &fx) {
      registry_.erase(it);
      break;
    }
  }
  // Only addresses are compared here, as the erase may already have destroyed fx.
  if (queueHolder_ == &fx) playNextQueued();
}

void SoundCtrller::playNextQueued() {
  queueHolder_ = nullptr;
  if (queue_.empty()) return;
  Request next = std::move(queue_.front());
  queue_.pop_front();
  play(std::move(next));
}

void SoundCtrller::stopFx(const std::string& id) {
  auto it = registry_.find(spaced(id));
  if (it == registry_.end()) return;
  // Held locally so that the effect outlives its registry entry through stop() and the comparison
  // below.
  std::shared_ptr<FxSound> fx = std::move(it->second);
  registry_.erase(it);
  fx->stop();
  if (queueHolder_ == fx.get()) playNextQueued();
}

void SoundCtrller::stopAllFxs() {
  auto live = std::move(registry_);
  registry_.clear();
  queue_.clear();
  queueHolder_ = nullptr;
  for (auto& [id, fx] : live) fx->stop();
}

void SoundCtrller::showMusic(const std::string& id) { bg_.changeSound(id); }

void SoundCtrller::showRight(rt::Slot onComplete) {
  constexpr int kCount = static_cast<int>(std::size(RIGHT_IDS));
  showFxNow(RIGHT_IDS[rt::Random::instance().nextInt(kCount)], 1, std::move(onComplete));
}

void SoundCtrller::stopRight() {
  // The id that showRight drew is not remembered, so all the candidates are tried; stopFx ignores
  // those not live.
  for (const char* id : RIGHT_IDS) stopFx(id);
}

void SoundCtrller::changeBgMulti(double m) {
  bgMulti_ = m;
  bg_.update();
}

void SoundCtrller::autoMute(bool flag) { setMute(autoMute_, flag); }
void SoundCtrller::videoMute(bool flag) { setMute(videoMute_, flag); }
void SoundCtrller::adMute(bool flag) { setMute(adMute_, flag); }

void SoundCtrller::setMute(bool& flag, bool value) {
  flag = value;
  applyVolumes();
}

void SoundCtrller::applyVolumes() {
  // The backend's own mute follows too, so that anything else it plays (and a check of its output while
  // nothing plays) agrees with the app.
  rt::Sound::backend().setMuted(muted());
  bg_.update();
  for (auto& [id, fx] : registry_) fx->update();
}

// With bgVolume_ at 1, a multiplier of 0.5 gives 1 x 0.5 x 0.3 = 0.15.
double SoundCtrller::musicVolume() const { return muted() ? 0.0 : bgVolume_ * bgMulti_ * kMusicFactor; }

double SoundCtrller::fxVolume() const { return muted() ? 0.0 : fxVolume_; }

std::shared_ptr<FxSound> SoundCtrller::liveFx(const std::string& id) const {
  auto it = registry_.find(spaced(id));
  return it == registry_.end() ? nullptr : it->second;
}
