/*
 * Moves a clip's playhead and keeps its children in step with the timeline. Gotos of every form
 * end in gotoFrame and steps come through advance; both lead to enterFrame, which builds the
 * frame's placements before it runs actions and scripts. While enterFrame is at work busy_ is set,
 * and gotoFrame then only leaves its target in jumpTo_ for the loop there to pick up. Children are
 * held weakly in placements_, so code may remove or move them, and each use checks that the parent
 * is still this clip.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/assets/AssetMisses.h"
#include "runtime/assets/Package.h"
#include "runtime/assets/Timeline.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

// Gotos taken in one step before the clip gives up (a frame action pair jumping back and forth).
constexpr int kMaxJumpsPerStep = 64;

// Brings an angle into the range above -180 up to and including 180, so setKeyed compares like
// with like: 270 becomes -90 and -180 becomes 180.
double normalizedRotation(double r) {
  r = std::fmod(r, 360.0);
  if (r > 180) r -= 360;
  else if (r <= -180) r += 360;
  return r;
}

// Writes a keyed value unless it already holds, so a still timeline leaves the scene unchanged.
void setKeyed(DisplayObject& o, std::string_view prop, double value) {
  if (prop == "rotation") value = normalizedRotation(value);
  auto current = o.getProperty(prop);
  if (current && *current == value) return;
  o.applyTimelineKey(prop, value);
}

// The walk starts at the parent, so an object does not count as being under itself.
bool isUnder(const DisplayObject& o, const DisplayObject& root) {
  for (const DisplayObject* p = o.parent(); p; p = p->parent()) {
    if (p == &root) return true;
  }
  return false;
}

// Adds a clip before its descendants, which gives advanceTimelines its parents-first order. The
// pointers are weak because a script of an earlier clip may release a later one.
void collectClips(const DisplayObject& o, std::vector<std::weak_ptr<MovieClip>>& out) {
  auto container = dynamic_cast<const DisplayContainer*>(&o);
  if (!container) return;
  for (const auto& child : container->children()) {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(child)) out.push_back(clip);
    collectClips(*child, out);
  }
}

}  // namespace

// Frame 1 is entered without scripts, so its children exist at once while its actions wait for the
// first advance(). Because those actions have not run, the play state they lead to is asked of the
// timeline beforehand.
MovieClip::MovieClip() : timeline_(detail::takePendingTimeline()) {
  if (!timeline_) return;
  playing_ = timeline_->playingAfterActions(1, true);
  enterFrame(1, false);
}

MovieClip::~MovieClip() = default;

int MovieClip::totalFrames() const { return timeline_ ? timeline_->frames : 1; }

std::string MovieClip::currentLabel() const {
  if (!timeline_) return {};
  // upper_bound finds the first label after the playhead, so the entry before it is the nearest
  // one at or before. With labels on frames 1 and 10 and the playhead on 7, it finds 10 and steps
  // back to 1.
  auto it = timeline_->frameLabel.upper_bound(currentFrame_);
  return it == timeline_->frameLabel.begin() ? std::string() : std::prev(it)->second;
}

std::string MovieClip::currentFrameLabel() const {
  if (!timeline_) return {};
  auto it = timeline_->frameLabel.find(currentFrame_);
  return it == timeline_->frameLabel.end() ? std::string() : it->second;
}

int MovieClip::frameOfLabel(const std::string& label) const {
  if (!timeline_) return 0;
  auto it = timeline_->labels.find(label);
  return it == timeline_->labels.end() ? 0 : it->second;
}

void MovieClip::play() {
  // Clearing this drops frame 1's waiting actions; otherwise the first advance() would run them
  // and a stop action there could undo this call. stop() does the same for a play action.
  pendingFirst_ = false;
  playing_ = true;
}

void MovieClip::stop() {
  pendingFirst_ = false;
  playing_ = false;
}

void MovieClip::gotoAndStop(int frame) { gotoFrame(frame, false); }
void MovieClip::gotoAndPlay(int frame) { gotoFrame(frame, true); }
void MovieClip::nextFrame() { gotoFrame(currentFrame_ + 1, false); }
void MovieClip::prevFrame() { gotoFrame(currentFrame_ - 1, false); }

void MovieClip::gotoAndStop(const std::string& label) {
  // Frames count from 1, so 0 can stand for an unknown label.
  if (int frame = frameOfLabel(label)) gotoFrame(frame, false);
  else AssetMisses::report(AssetMisses::Kind::Label, label, className() + " (gotoAndStop ignored)");
}

void MovieClip::gotoAndPlay(const std::string& label) {
  if (int frame = frameOfLabel(label)) gotoFrame(frame, true);
  else AssetMisses::report(AssetMisses::Kind::Label, label, className() + " (gotoAndPlay ignored)");
}

void MovieClip::gotoFrame(int frame, bool play) {
  frame = std::clamp(frame, 1, totalFrames());
  playing_ = play;
  // Remembered because a goto to frame 1 before its actions have run must still enter it; without
  // this the test for an unchanged frame would skip them for good.
  bool firstPending = pendingFirst_;
  pendingFirst_ = false;
  // The play state has already changed at this point; only the move waits. When several gotos
  // arrive during one entry, the last one wins.
  if (busy_) {
    jumpTo_ = frame;
    return;
  }
  if (frame == currentFrame_ && !firstPending) return;
  enterFrame(frame, true);
}

void MovieClip::addFrameScript(int frame, Slot script) {
  if (frame < 1 || frame > totalFrames()) {
    logWarning("MovieClip", className(), ": addFrameScript(", frame, ") outside frames 1..", totalFrames(),
               "; ignored");
    return;
  }
  if (script) scripts_[frame] = std::move(script);
  else scripts_.erase(frame);
}

void MovieClip::advance() {
  // A script that steps the timelines itself must not re-enter a clip that is in the middle of
  // entering a frame.
  if (busy_) return;
  if (pendingFirst_) {
    pendingFirst_ = false;
    enterFrame(currentFrame_, true);
    return;
  }
  if (!playing_ || totalFrames() <= 1) return;
  enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1, true);
}

// The list is complete before any clip steps, so clips placed during the pass are not stepped by
// it. Those taken out of the tree by an earlier clip's script fail the isUnder test and are
// skipped.
void MovieClip::advanceTimelines(DisplayObject& root) {
  std::vector<std::weak_ptr<MovieClip>> clips;
  collectClips(root, clips);
  if (auto self = dynamic_cast<MovieClip*>(&root)) self->advance();
  for (const auto& weak : clips) {
    auto clip = weak.lock();
    if (clip && isUnder(*clip, root)) clip->advance();
  }
}

void MovieClip::enterFrame(int frame, bool runScripts) {
  auto keep = weak_from_this().lock();  // a script may drop the clip's last owner
  busy_ = true;
  for (int jumps = 0;; ++jumps) {
    currentFrame_ = frame;
    // Cleared on each pass, so that only a goto made during this entry can cause another.
    jumpTo_.reset();
    buildPlacements(frame, runScripts);
    if (runScripts) runActions(frame);
    // A goto to the frame just entered ends the loop instead of entering it again, which would
    // repeat the same goto.
    if (!jumpTo_ || *jumpTo_ == currentFrame_) break;
    // The count starts at 0, so 64 jumps are taken and the 65th frame entered is where the clip
    // halts.
    if (jumps >= kMaxJumpsPerStep) {
      logWarning("MovieClip", className(), ": frame actions keep jumping (at frame ", currentFrame_, "); stopped");
      playing_ = false;
      break;
    }
    frame = *jumpTo_;
  }
  jumpTo_.reset();
  busy_ = false;
}

// Runs with busy_ set, so a goto action only records its target: the actions after it and the
// frame's script still run before the jump is taken.
void MovieClip::runActions(int frame) {
  if (timeline_) {
    if (const auto* actions = timeline_->actionsOn(frame)) {
      for (const auto& a : *actions) {
        switch (a.kind) {
          case FrameAction::Kind::Stop: playing_ = false; break;
          case FrameAction::Kind::Play: playing_ = true; break;
          case FrameAction::Kind::GotoAndPlay: gotoFrame(a.frame, true); break;
          case FrameAction::Kind::GotoAndStop: gotoFrame(a.frame, false); break;
          case FrameAction::Kind::Dispatch: dispatchEvent(Event(a.eventType, true)); break;
        }
      }
    }
  }
  auto it = scripts_.find(frame);
  if (it != scripts_.end()) {
    Slot script = it->second;  // the script may replace itself
    script(static_cast<MovieClip*>(this));
  }
}

void MovieClip::buildPlacements(int frame, bool runScripts) {
  if (!timeline_) return;
  const Timeline& tl = *timeline_;

  // Placements whose span ends here leave (unless code took the object elsewhere).
  for (auto it = placements_.begin(); it != placements_.end();) {
    // The key holds the layer and the start frame, which is enough to find the placement again.
    // One spanning frames 5 to 10 stays for those frames and is dropped on reaching 4 or 11.
    const Placement* p = tl.layers[it->first.first].placementAt(it->first.second);
    bool stays = p && p->start == it->first.second && frame >= p->start && frame <= p->end;
    if (stays) {
      ++it;
      continue;
    }
    auto obj = it->second.lock();
    it = placements_.erase(it);
    if (obj && obj->parent() == this) removeChild(obj.get());
  }

  // Placements that start are built; those that stay follow their keys.
  std::vector<std::pair<std::shared_ptr<MovieClip>, const Placement*>> placedClips;
  for (int li = 0; li < int(tl.layers.size()); ++li) {
    const Placement* p = tl.layers[li].placementAt(frame);
    if (!p) continue;
    auto key = std::make_pair(li, p->start);
    // An entry whose object is gone or was moved elsewhere still blocks a rebuild, so a child
    // removed by code stays away until its span is left and entered again.
    if (auto it = placements_.find(key); it != placements_.end()) {
      auto obj = it->second.lock();
      if (obj && obj->parent() == this) applyKeys(*obj, *p, frame, false);
      continue;
    }
    DisplayObjectPtr obj = tl.package ? tl.package->create(p->symbol) : nullptr;
    placements_[key] = obj;  // kept even when null, so a broken symbol is not retried every frame
    if (!obj) continue;
    obj->setName(tl.layers[li].name);
    obj->setTimelineDriven(true);
    applyKeys(*obj, *p, frame, true);
    addChildAt(obj, insertionIndex(li));
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(obj)) placedClips.emplace_back(clip, p);
  }

  // New child clips go to the frame their key asks, or run their frame 1 now that they are in the tree
  // (children built with their parent's frame 1 show it together with the parent instead).
  for (auto& [clip, p] : placedClips) {
    // This loop runs after all layers are built, so a child's script finds its siblings in place.
    // That script may also remove a clip still waiting here, hence the parent check.
    if (clip->parent() != this) continue;
    if (auto childFrame = p->childFrameAt(frame)) clip->gotoAndStop(*childFrame);
    else if (runScripts && clip->pendingFirst_) clip->advance();
  }
}

void MovieClip::applyKeys(DisplayObject& o, const Placement& p, int frame, bool fresh) {
  KeyValues values = p.valuesAt(frame);
  for (int i = 0; i < kKeyPropCount; ++i) {
    if (values[i]) setKeyed(o, kKeyPropNames[i], *values[i]);
  }
  // For a fresh object the child frame is left to buildPlacements, which applies it once the clip
  // is in the tree. Otherwise it is applied only on the key's own frame, unlike the values above,
  // which are evaluated for each frame entered.
  if (fresh || o.transformSetByCode()) return;
  const TimelineKey* key = p.keyOn(frame);
  if (!key || !key->childFrame) return;
  if (auto clip = dynamic_cast<MovieClip*>(&o)) clip->gotoAndStop(*key->childFrame);
}

// Picks the slot just above the highest child of the lower layers, else the slot of the lowest
// child of the higher layers, else 0. With layer 0 at index 0 and layer 2 at index 3, layer 1 gets
// index 1; with only layer 2 present it gets 3 and pushes that child up.
int MovieClip::insertionIndex(int layer) const {
  int below = -1;
  int above = INT_MAX;
  for (const auto& [key, weak] : placements_) {
    auto o = weak.lock();
    if (!o || o->parent() != this || key.first == layer) continue;
    int index = getChildIndex(o.get());
    if (key.first < layer) below = std::max(below, index);
    else above = std::min(above, index);
  }
  if (below >= 0) return below + 1;
  return above == INT_MAX ? 0 : above;
}

std::optional<double> MovieClip::getProperty(std::string_view prop) const {
  if (prop == "currentFrame") return currentFrame_;
  if (prop == "totalFrames") return totalFrames();
  return DisplayContainer::getProperty(prop);
}

bool MovieClip::setProperty(std::string_view prop, double value) {
  if (prop == "currentFrame") {
    // NaN is accepted without effect. Other values are clamped before rounding so that the
    // conversion to int cannot overflow; gotoFrame then limits them to real frames. 2.6 goes to
    // frame 3, and the clip stops.
    if (std::isnan(value)) return true;
    gotoAndStop(int(std::lround(std::clamp(value, double(INT_MIN / 2), double(INT_MAX / 2)))));
    return true;
  }
  if (prop == "totalFrames") return false;
  return DisplayContainer::setProperty(prop, value);
}

}  // namespace rt
