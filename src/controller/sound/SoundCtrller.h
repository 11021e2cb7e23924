#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "controller/sound/BgSound.h"
#include "controller/sound/FxSound.h"
#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"

// Plays every sound of the app by sound id (through rt::Sound::backend()).
//
// Queue: queued effects play one at a time in order of request (first in, first out); an effect requested
// "now" plays at once beside them and never holds the queue. A completion callback runs before the queue
// moves on, so a request queued from a callback waits behind those already waiting. A request that cannot
// play completes on the next frame (callback, then the queue's next turn).
// Registry: at most one live effect per id (spaces in ids are written "_"); a new play of a live id cuts
// the old one, whose callback never runs. When an immediate play cuts the queued effect, it takes over that
// effect's turn: the queue waits for it.
// Volumes: music at musicVolume x multiplier x 0.3, effects at the effect volume; both 0 while any of the
// three mute flags is set (background, video catalogue, rewarded ad), so clearing one flag while another is
// set keeps everything silent. The backend's master mute follows the three flags.
class SoundCtrller : public rt::Object {
 public:
  static constexpr double kMusicFactor = 0.3;
  static constexpr const char* RIGHT_IDS[] = {"FX_EXCELLENT", "FX_GOODJOB", "FX_WELLDONE", "FX_VERYNICE"};

  // The app's controller; on its creation it also becomes the idle prompt's sound.
  static SoundCtrller& getInstance();
  SoundCtrller();
  ~SoundCtrller() override;
  SoundCtrller(const SoundCtrller&) = delete;
  SoundCtrller& operator=(const SoundCtrller&) = delete;

  void showFx(const std::string& id, int loop = 1, rt::Slot onComplete = {}, bool now = false);
  void showFxNow(const std::string& id, int loop = 1, rt::Slot onComplete = {});
  // Stops the live effect of that id (no callback); when it held the queue, the next request plays.
  void stopFx(const std::string& id);
  template <class... Ids>
  void stopFxs(const Ids&... ids) {
    (stopFx(std::string(ids)), ...);
  }
  // Stops every effect without callbacks and empties the queue; nothing waiting plays.
  void stopAllFxs();

  void showMusic(const std::string& id);
  // One of RIGHT_IDS at once, each with equal chance (rt::Random).
  void showRight(rt::Slot onComplete = {});
  void stopRight();

  void changeBgMulti(double m);
  // The mute flags: the app in the background, the cartoon catalogue shown, a rewarded video playing.
  void autoMute(bool flag);
  void videoMute(bool flag);
  void adMute(bool flag);
  bool muted() const { return autoMute_ || videoMute_ || adMute_; }

  // What the channels are set to now (0 while muted).
  double musicVolume() const;
  double fxVolume() const;

  // The live effect of a (space-ruled) id, or null; the number of requests waiting.
  std::shared_ptr<FxSound> liveFx(const std::string& id) const;
  size_t waiting() const { return queue_.size(); }
  bool queueBusy() const { return queueHolder_ != nullptr; }

  // From FxSound: the effect has completed (its callback has run).
  void onFxComplete(FxSound& fx);

 private:
  struct Request {
    std::string id;
    int loop;
    rt::Slot onComplete;
    int group;
  };
  static std::string spaced(const std::string& id);
  void play(Request request);
  void playNextQueued();
  void applyVolumes();
  void setMute(bool& flag, bool value);

  std::map<std::string, std::shared_ptr<FxSound>> registry_;
  std::deque<Request> queue_;
  FxSound* queueHolder_ = nullptr;  // the effect whose end frees the queue
  double bgVolume_ = 1;
  double bgMulti_ = 1;
  double fxVolume_ = 1;
  bool autoMute_ = false;
  bool videoMute_ = false;
  bool adMute_ = false;
  BgSound bg_;
};
