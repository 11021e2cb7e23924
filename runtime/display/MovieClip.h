#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/DisplayContainer.h"

namespace rt {

struct Timeline;  // a symbol's frames, labels, layers and actions (runtime/assets/Timeline.h)
struct Placement;

// A container driven by a timeline of frames (numbered from 1), as made in an animation editor.
//
// A clip constructed while a package symbol is being instantiated takes that symbol's timeline and has its
// frame-1 children before the constructor of a subclass runs (so subclasses find their named children).
// A clip made in code has one empty frame.
//
// Rules: a placement (one instance on one layer over a span of frames) keeps one object for its whole span;
// entering a frame removes the placements that end and constructs those that start, so after gotoAndStop the
// frame's children exist at once. A new child clip starts at its frame 1 and plays; a clip that stays keeps its
// playhead. The timeline sets a child's keyed properties until code sets one of its transform properties.
// Children added by code are never touched by the timeline. A playing clip loops at its end. Frame actions of
// the package and scripts added with addFrameScript run when their frame is entered (by play or by goto).
// Frame numbers out of range are clamped; an unknown label is reported and ignored. A goto to the frame the
// playhead is on only sets playing or stopped (the frame is not entered again). A goto sets the play state
// before the entered frame's actions run, so gotoAndPlay onto a frame with a stop action stops there.
// A clip shows its frame 1 for one step before it plays on: its first advance() runs frame 1's actions
// and script (the frame loop's first step after it joins the stage) instead of moving the playhead.
// A child key's "childFrame" sends a child clip to that frame, stopped (gotoAndStop), when the key is
// reached or the child is placed.
class MovieClip : public DisplayContainer {
 public:
  MovieClip();
  ~MovieClip() override;

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  // The label of the nearest labelled frame at or before the playhead ("" when none).
  std::string currentLabel() const;
  // The label on the current frame itself ("" when none).
  std::string currentFrameLabel() const;
  // Frame of a label, or 0 when the clip has no such label.
  int frameOfLabel(const std::string& label) const;
  bool isPlaying() const { return playing_; }

  void play();
  void stop();
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();
  void prevFrame();

  // Runs `script` each time `frame` is entered; a later script for the same frame replaces it, an empty
  // Slot removes it. The package's own actions of that frame run first.
  void addFrameScript(int frame, Slot script);

  // One timeline step (the frame loop calls it once per frame for every clip on the stage).
  void advance();
  // Advances every playing clip under root, parents before children.
  static void advanceTimelines(DisplayObject& root);

  std::optional<double> getProperty(std::string_view prop) const override;  // adds currentFrame, totalFrames
  bool setProperty(std::string_view prop, double value) override;

  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

 private:
  // Moves the playhead to `frame`, builds its placements and (with runScripts) runs its actions and
  // script. A goto asked for meanwhile (by an action, a script or a listener) is taken once they finish,
  // a bounded number of times, so jumping from a frame action never recurses.
  void enterFrame(int frame, bool runScripts);
  void runActions(int frame);
  void buildPlacements(int frame, bool runScripts);
  void gotoFrame(int frame, bool play);
  void applyKeys(DisplayObject& o, const Placement& p, int frame, bool fresh);
  int insertionIndex(int layer) const;

  std::shared_ptr<const Timeline> timeline_;
  int currentFrame_ = 1;
  bool playing_ = true;
  std::map<int, Slot> scripts_;
  // Live placements by (layer index, placement start frame).
  std::map<std::pair<int, int>, std::weak_ptr<DisplayObject>> placements_;
  // Entering a frame (building placements, running actions): gotos wait in jumpTo_.
  bool busy_ = false;
  std::optional<int> jumpTo_;
  // Frame 1's actions and script have not run yet: the first advance() runs them and holds the playhead,
  // so frame 1 is shown once; a parent runs them for children it places (they are already in the tree).
  bool pendingFirst_ = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
