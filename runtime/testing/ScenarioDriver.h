#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/testing/Harness.h"

namespace rt {

// Plays a scenario script on a harness: one command a line ('#' starts a comment), times in ms. Points are
// in the 1920 x 1080 design frame, fitted to the stage as the app fits its design stage (see Options);
// objects named by path are found wherever they are drawn.
// run() returns 0 when every command and expectation held, else 1 after printing "<file>:<line>: <command>:
// expected ..., found ..." for the first failure (the script stops there). A payload that fits no handler
// (rt::Slot) during a command fails that command.
//
// Built-in commands: wait MS, frames N, tap X Y, press/move/release X Y [ID], drag X1 Y1 X2 Y2 MS [ID],
// tapon PATH, hold PATH MS, dragon PATH TARGET MS [ID] (TARGET a path or "X,Y"), dragalong PATH MS [ID]
// (a drag from the centre of the object's first child through the centres of the others, in child order),
// key back|home, resize W H,
// deactivate, activate, shot FILE.png, dump [PATH], goto PATH FRAME|LABEL (a clip's gotoAndStop, for art reviews), expect PATH PROPERTY VALUE (numbers within 0.01, else text),
// expect-exists PATH, expect-absent PATH, expect-event TYPE [KEY VALUE], expect-no-misses (no asset
// miss since the scenario began).
// Other modules add commands (store, sound, dialogs, asset misses, the photo album) with addCommand.
class ScenarioDriver {
 public:
  // A command's handler: the arguments after the command word; throws ScenarioError on failure.
  using Handler = std::function<void(const std::vector<std::string>& args)>;

  struct Options {
    std::string shotsDir = ".";
    // The frame that scripts' coordinates are written for. It is fitted to the stage whole, scaled
    // uniformly and centred (as the app fits its design stage), so one script plays at any stage size; on a
    // stage of this size its points are stage pixels.
    double designWidth = 1920, designHeight = 1080;
    std::ostream* out = nullptr;  // dump output; std::cout when null
  };

  ScenarioDriver(Harness& harness, Options options);
  ~ScenarioDriver();

  void addCommand(const std::string& name, Handler handler);
  // The handler of a command (built in or added), null when there is none: for wrapping it.
  const Handler* command(const std::string& name) const;
  // Events reaching this dispatcher count for expect-event (default: the stage).
  void watchEvents(EventDispatcher& root);

  int run(std::istream& script, const std::string& fileName);
  int runFile(const std::string& path);

  Harness& harness() { return harness_; }
  std::shared_ptr<DisplayObject> require(const std::string& path) const;  // throws when nothing matches

 private:
  void addBuiltins();
  void expectProperty(const std::vector<std::string>& a);
  void expectEvent(const std::vector<std::string>& a);
  Point pointOf(const std::string& pathOrPoint) const;
  // A script's point (in the design frame) on the stage.
  Point onStage(double x, double y) const;

  Harness& harness_;
  Options options_;
  std::map<std::string, Handler> commands_;
  struct SeenEvent {
    std::string type;
    std::unique_ptr<Event> copy;
  };
  std::vector<SeenEvent> events_;
  EventDispatcher* watched_ = nullptr;
  size_t missesAtStart_;
};

struct ScenarioError {
  std::string message;
};

// The display tree below root as indented lines: class, name, frame, visible, stage bounds.
std::string dumpTree(const DisplayObject& root);

}  // namespace rt
