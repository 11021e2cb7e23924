#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Package;

// The properties a timeline key can set on a placed object, in a fixed order (kKeyPropNames names them as
// DisplayObject::getProperty/applyTimelineKey do). `visible` holds 0 or 1 and is never interpolated.
enum class KeyProp { X, Y, ScaleX, ScaleY, Rotation, Alpha, Visible };
inline constexpr int kKeyPropCount = 7;
inline constexpr std::array<const char*, kKeyPropCount> kKeyPropNames = {"x",        "y",     "scaleX", "scaleY",
                                                                          "rotation", "alpha", "visible"};
using KeyValues = std::array<std::optional<double>, kKeyPropCount>;

enum class KeyTween { None, Linear, EaseOut };

// One key of a placement. `values` are cumulative: a property a key leaves out keeps the value an earlier
// key of the same layer gave it, so tweens always have both ends. `childFrame` is only this key's own
// request that a child clip show (and stop on) that frame.
struct TimelineKey {
  int frame = 1;
  KeyValues values;
  std::optional<int> childFrame;
  KeyTween tween = KeyTween::None;  // towards the next key of the same placement
};

// One instance of `symbol` on one layer over frames [start, end]; keys sorted by frame, none before start.
struct Placement {
  int start = 1;
  int end = 1;
  std::string symbol;
  std::vector<TimelineKey> keys;

  // The keyed values at `frame` (interpolated inside a tween), empty optionals where nothing is keyed.
  KeyValues valuesAt(int frame) const;
  // The child frame of the latest key at or before `frame` that asks for one.
  std::optional<int> childFrameAt(int frame) const;
  // The key exactly on `frame`, or null.
  const TimelineKey* keyOn(int frame) const;
};

// Placements of one layer, in frame order and never overlapping. `name` becomes each instance's name.
struct Layer {
  std::string name;
  std::vector<Placement> placements;
  const Placement* placementAt(int frame) const;
};

// A frame action of the package: what runs when its frame is entered.
struct FrameAction {
  enum class Kind { Stop, Play, GotoAndPlay, GotoAndStop, Dispatch };
  Kind kind = Kind::Stop;
  int frame = 0;          // goto target (labels are resolved when the package is read)
  std::string eventType;  // Dispatch: the type of the bubbling event sent from the clip
};

// A parsed clip symbol: frame count, labels, layers (bottom to top) and actions per frame.
// `package` is the package that holds it; a Timeline handed to a clip is an aliasing pointer that keeps
// that package alive, so a clip can build its placements for as long as it lives.
struct Timeline {
  std::string symbol;
  std::string className;  // the linked code class, "" when none
  int frames = 1;
  std::map<std::string, int> labels;      // label -> frame
  std::map<int, std::string> frameLabel;  // frame -> its first label
  std::vector<Layer> layers;
  std::map<int, std::vector<FrameAction>> actions;
  const Package* package = nullptr;

  const std::vector<FrameAction>* actionsOn(int frame) const;
  // Whether a clip entering `frame` would be playing after that frame's stop/play/goto actions, given it
  // was playing (`wasPlaying`) before.
  bool playingAfterActions(int frame, bool wasPlaying) const;
};

namespace detail {
// The timeline a MovieClip constructed right now should take (set around a symbol's factory call).
// takePendingTimeline() hands it over once and clears it, so nested clips made while building frame 1 get
// their own.
class PendingTimelineScope {
 public:
  explicit PendingTimelineScope(std::shared_ptr<const Timeline> t);
  ~PendingTimelineScope();
  PendingTimelineScope(const PendingTimelineScope&) = delete;
  PendingTimelineScope& operator=(const PendingTimelineScope&) = delete;
  // True when a clip took the timeline while the scope was open.
  bool consumed() const;

 private:
  std::shared_ptr<const Timeline> previous_;
};
std::shared_ptr<const Timeline> takePendingTimeline();
}  // namespace detail

}  // namespace rt
