#pragma once
#include <string>

#include "runtime/events/Object.h"
#include "runtime/sound/Sound.h"

class SoundCtrller;

// The background music: one track at a time, played from its start and again each time it ends, at the
// controller's music volume. A track that cannot play stays silent and is not current, so naming it again
// later (once the sound library has arrived) tries again.
class BgSound : public rt::Object {
 public:
  explicit BgSound(SoundCtrller& owner) : owner_(owner) {}
  ~BgSound() override;
  BgSound(const BgSound&) = delete;
  BgSound& operator=(const BgSound&) = delete;

  // Nothing when `id` is current; else the current track stops and `id` plays from its start.
  void changeSound(const std::string& id);
  // Re-applies the music volume to the playing track.
  void update();

  const std::string& current() const { return id_; }
  rt::SoundHandle handle() const { return channel_; }

 private:
  void playOnce();
  void onPlayEnd(const rt::SoundHandle& ended);

  SoundCtrller& owner_;
  std::string id_;
  rt::SoundHandle channel_;
};
