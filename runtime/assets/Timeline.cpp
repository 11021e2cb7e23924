/*
 * Answers what a clip shows at a given frame: which placement a layer has there, the values its
 * keys give, and whether the clip is still playing. The binary searches depend on keys and
 * placements being sorted by frame. Separately, a thread-local slot passes a timeline to the clip
 * under construction.
 */
#include "runtime/assets/Timeline.h"

#include <algorithm>

namespace rt {

namespace {

double ease(KeyTween tween, double t) {
  if (tween == KeyTween::EaseOut) return 1 - (1 - t) * (1 - t);
  return t;
}

thread_local std::shared_ptr<const Timeline> tPending;

}  // namespace

KeyValues Placement::valuesAt(int frame) const {
  // The latest key at or before the frame.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const TimelineKey& k) { return f < k.frame; });
  if (next == keys.begin()) return {};
  const TimelineKey& key = *(next - 1);
  if (key.tween == KeyTween::None || next == keys.end() || key.frame == frame) return key.values;
  double t = ease(key.tween, double(frame - key.frame) / double(next->frame - key.frame));
  KeyValues out = key.values;
  for (int i = 0; i < kKeyPropCount; ++i) {
    if (i == int(KeyProp::Visible)) continue;
    const auto& a = key.values[i];
    const auto& b = next->values[i];
    // With x 0 at frame 1 and 100 at frame 5, frame 2 has t = 0.25: 25 when linear, 43.75 with
    // EaseOut. A property that only the next key sets stays empty until that key.
    if (a && b) out[i] = *a + (*b - *a) * t;
  }
  return out;
}

std::optional<int> Placement::childFrameAt(int frame) const {
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (it->frame <= frame && it->childFrame) return it->childFrame;
  }
  return std::nullopt;
}

const TimelineKey* Placement::keyOn(int frame) const {
  for (const auto& k : keys) {
    if (k.frame == frame) return &k;
  }
  return nullptr;
}

const Placement* Layer::placementAt(int frame) const {
  auto next = std::upper_bound(placements.begin(), placements.end(), frame,
                               [](int f, const Placement& p) { return f < p.start; });
  if (next == placements.begin()) return nullptr;
  // Placements do not overlap, so only the last one started can cover the frame; a gap gives null.
  const Placement& p = *(next - 1);
  return frame <= p.end ? &p : nullptr;
}

const std::vector<FrameAction>* Timeline::actionsOn(int frame) const {
  auto it = actions.find(frame);
  return it == actions.end() ? nullptr : &it->second;
}

bool Timeline::playingAfterActions(int frame, bool wasPlaying) const {
  bool playing = wasPlaying;
  if (auto list = actionsOn(frame)) {
    // The last stop, play or goto in the list wins; Dispatch changes nothing.
    for (const auto& a : *list) {
      if (a.kind == FrameAction::Kind::Stop || a.kind == FrameAction::Kind::GotoAndStop) playing = false;
      if (a.kind == FrameAction::Kind::Play || a.kind == FrameAction::Kind::GotoAndPlay) playing = true;
    }
  }
  return playing;
}

namespace detail {

// Parks the enclosing scope's timeline, which the destructor puts back, so scopes can nest.
PendingTimelineScope::PendingTimelineScope(std::shared_ptr<const Timeline> t)
    : previous_(std::move(tPending)) {
  tPending = std::move(t);
}

PendingTimelineScope::~PendingTimelineScope() { tPending = std::move(previous_); }

bool PendingTimelineScope::consumed() const { return tPending == nullptr; }

// A moved-from shared_ptr is null, which is what consumed() tests.
std::shared_ptr<const Timeline> takePendingTimeline() { return std::move(tPending); }

}  // namespace detail

}  // namespace rt
