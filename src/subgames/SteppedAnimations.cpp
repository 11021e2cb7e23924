/*
 * Advances a set of stopped clips one frame per tick and reports when each reaches its cue frame
 * or its end. add() and remove() also switch the ticker subscription through follow(), while
 * step() does the work for both kinds of driver. Callbacks run in the middle of step() and may
 * change entries_, so clips are found again by key, not by a kept position.
 */
#include "subgames/SteppedAnimations.h"

#include <algorithm>

#include "core/Ticker.h"
#include "subgames/FirstClip.h"

SteppedAnimations::~SteppedAnimations() { follow(false); }

void SteppedAnimations::add(const std::shared_ptr<rt::MovieClip>& clip, rt::Slot onEnd) {
  add(clip, std::move(onEnd), 0, {});
}

void SteppedAnimations::add(const std::shared_ptr<rt::MovieClip>& clip, rt::Slot onEnd, int cueFrame,
                            rt::Slot onCue) {
  if (!clip) return;
  // Keeps one entry per clip, which the lookups by key in step() rely on.
  remove(clip.get());
  clip->stop();
  entries_.push_back({clip, clip.get(), std::move(onEnd), cueFrame, std::move(onCue)});
  follow(true);
}

std::shared_ptr<rt::MovieClip> SteppedAnimations::addState(const std::shared_ptr<rt::MovieClip>& clip, int state,
                                                           rt::Slot onEnd) {
  if (!clip) return nullptr;
  clip->gotoAndStop(state);
  auto animation = firstClip(clip);
  add(animation, std::move(onEnd));
  return animation;
}

void SteppedAnimations::remove(const rt::MovieClip* clip) {
  std::erase_if(entries_, [clip](const Entry& e) { return e.key == clip; });
  if (entries_.empty()) follow(false);
}

void SteppedAnimations::clear() {
  entries_.clear();
  follow(false);
}

bool SteppedAnimations::watching(const rt::MovieClip* clip) const {
  return std::any_of(entries_.begin(), entries_.end(), [clip](const Entry& e) { return e.key == clip; });
}

void SteppedAnimations::follow(bool on) {
  // Joining is refused for an owner-driven list, and ticking_ prevents joining or leaving twice.
  if (on == ticking_ || (on && driver_ == Driver::Owner)) return;
  ticking_ = on;
  auto tick = rt::slot(&SteppedAnimations::onTick, this);
  if (on) {
    Ticker::getInstance().addListener(tick);
  } else {
    Ticker::getInstance().removeListener(tick);
  }
}

void SteppedAnimations::onTick(nlohmann::json&) { step(); }

void SteppedAnimations::step() {
  // A snapshot, newest first: a reaction may add, remove or clear entries; one taken out meanwhile is skipped.
  std::vector<const rt::MovieClip*> order;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) order.push_back(it->key);
  for (const rt::MovieClip* key : order) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
    if (it == entries_.end()) continue;
    auto clip = it->clip.lock();
    // The weak pointer lets a clip die while listed; its key is only compared, never dereferenced.
    if (!clip || !clip->parent()) {
      entries_.erase(it);
      continue;
    }
    if (clip->currentFrame() < clip->totalFrames()) clip->nextFrame();
    if (it->cueFrame != 0 && clip->currentFrame() == it->cueFrame) {
      // The slot is moved out and the cue cleared first, since onCue may erase this entry, and so
      // that the cue runs once.
      rt::Slot onCue = std::move(it->onCue);
      it->cueFrame = 0;
      if (onCue) onCue(clip);
      // The cue may have changed the list.
      it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
      if (it == entries_.end()) continue;
    }
    if (clip->currentFrame() < clip->totalFrames()) continue;
    rt::Slot onEnd = std::move(it->onEnd);
    // Erased before onEnd runs, so the callback can add the same clip again. A 10-frame clip added
    // on frame 1 ends on the ninth tick.
    entries_.erase(it);
    if (onEnd) onEnd(clip);
  }
  if (entries_.empty()) follow(false);
}
