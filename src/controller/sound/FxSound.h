#pragma once
#include <cstdint>
#include <string>

#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"
#include "runtime/sound/Sound.h"

class SoundCtrller;

// One playing effect or spoken line, made by SoundCtrller. It plays the aliased sound id (Constant) from its
// start at the controller's effect volume, `loop` times (0 = until stopped), then runs its callback and sends
// the controller its completion notice. A play that cannot start (unknown id, no free channel) ends the
// effect at once when its failure arrives on the next frame: callback, then notice, whatever the loop count,
// so that nothing chained on its end stalls. stop() silences it: no callback and no notice follow.
class FxSound : public rt::Object {
 public:
  static constexpr int GROUP_QUEUED = 0;
  static constexpr int GROUP_NOW = 1;

  FxSound(SoundCtrller& owner, const std::string& id, int loop = 1, rt::Slot callback = {},
          int groupId = GROUP_QUEUED);
  ~FxSound() override;
  FxSound(const FxSound&) = delete;
  FxSound& operator=(const FxSound&) = delete;

  void stop();
  // Re-applies the controller's effect volume to the playing channel.
  void update();

  const std::string& soundId() const { return sound_id; }
  int groupId() const { return groupId_; }
  int playsDone() const { return played_; }
  rt::SoundHandle handle() const { return channel_; }

 private:
  void playOnce();
  void onPlayEnd(const rt::SoundHandle& ended);
  void complete();

  SoundCtrller& owner_;
  std::string sound_id;  // the sound played, after aliasing
  int loop_;
  int played_ = 0;
  rt::Slot callback_;
  int groupId_;
  rt::SoundHandle channel_;
  bool stopped_ = false;   // stop(): nothing more may follow
  bool finished_ = false;  // its plays are over and the callback has been run
};
