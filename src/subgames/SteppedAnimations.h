#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Slot.h"

// The stepped animations of one game: each is a nested clip that the game does not let play by itself. add()
// stops the clip; then every tick of the frame ticker (Ticker) advances it by exactly one frame, whatever the
// elapsed time, so its speed follows the display rate. On the tick that shows its last frame it leaves the
// list and its onEnd runs (the clip is the payload, a std::shared_ptr<rt::MovieClip>). Each tick runs the
// list from the newest entry to the oldest, and one tick may finish several. A clip that has left the display
// tree meanwhile (its parent moved to another frame) is dropped without a reaction.
//
// A list driven by the ticker joins it while it holds an entry and leaves it when it is empty or destroyed,
// so a game that clears it (or is gone) hears nothing more. A list driven by its owner never joins the ticker:
// the owner calls step() from its own tick, for a game whose tick does several things in a fixed order.
class SteppedAnimations : public rt::Object {
 public:
  enum class Driver { Ticker, Owner };
  explicit SteppedAnimations(Driver driver = Driver::Ticker) : driver_(driver) {}
  ~SteppedAnimations() override;
  SteppedAnimations(const SteppedAnimations&) = delete;
  SteppedAnimations& operator=(const SteppedAnimations&) = delete;

  // Watches `clip` (null is ignored); a clip already in the list is watched again with the new onEnd.
  void add(const std::shared_ptr<rt::MovieClip>& clip, rt::Slot onEnd);
  // As add(), and on the tick that shows frame `cueFrame` `onCue` runs too (before onEnd when that frame is
  // the last), with the clip as its payload: a voice that starts part-way through an animation. A cue at or
  // before the clip's frame now, or beyond its last frame, never runs.
  void add(const std::shared_ptr<rt::MovieClip>& clip, rt::Slot onEnd, int cueFrame, rt::Slot onCue);
  // Puts `clip` on its state frame `state` and watches that state's animation, the clip's first child, as
  // add() does. Returns the animation, or null when the state shows none (then nothing is watched).
  std::shared_ptr<rt::MovieClip> addState(const std::shared_ptr<rt::MovieClip>& clip, int state, rt::Slot onEnd);
  // Takes the clip out without a reaction.
  void remove(const rt::MovieClip* clip);
  // Takes every clip out without a reaction.
  void clear();
  bool watching(const rt::MovieClip* clip) const;
  size_t size() const { return entries_.size(); }
  // One tick of the list: what the ticker does for a list that it drives.
  void step();

 private:
  struct Entry {
    std::weak_ptr<rt::MovieClip> clip;
    const rt::MovieClip* key;
    rt::Slot onEnd;
    int cueFrame = 0;  // 0: no cue
    rt::Slot onCue;
  };
  void onTick(nlohmann::json& payload);
  void follow(bool on);

  std::vector<Entry> entries_;
  Driver driver_;
  bool ticking_ = false;
};
