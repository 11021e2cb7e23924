/*
 * Runs scripts by splitting each line into words and calling the handler registered under the
 * first one. Built-in handlers turn script coordinates or object paths into stage points, drive
 * the harness, and check the result; a failed check throws ScenarioError, which run() catches to
 * print one line and stop. An observer on the watched dispatcher copies events into a list that
 * expect-event searches, and the list grows for the driver's whole life. The harness, and any
 * dispatcher being watched, must outlive the driver, since the destructor detaches the observer.
 */
#include "runtime/testing/ScenarioDriver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "runtime/assets/AssetMisses.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Slot.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

constexpr double kTolerance = 0.01;
// The fewest frames that "hold" keeps the pointer down.
constexpr int kHoldSteps = 1;

[[noreturn]] void fail(const std::string& msg) { throw ScenarioError{msg}; }

// The whole word must be a number: for "12px" std::stod stops after two characters and the check
// on used rejects it. The catch also takes std::stod's own exceptions, for text that is no number
// or is out of range, so scripts get one kind of message.
double number(const std::string& s, const char* what) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    if (used != s.size()) throw std::invalid_argument(s);
    return v;
  } catch (...) {
    fail(std::string("expected a number for ") + what + ", found \"" + s + "\"");
  }
}

// Both limits are inclusive. Handlers call this before they index their arguments, which is what
// keeps those reads in range.
void needArgs(const std::vector<std::string>& a, size_t min, size_t max, const char* usage) {
  if (a.size() < min || a.size() > max) fail(std::string("usage: ") + usage);
}

// The fallback 1 is the harness's own default pointer ID, so commands with and without an ID
// address the same pointer.
int optionalId(const std::vector<std::string>& a, size_t index) {
  return a.size() > index ? static_cast<int>(number(a[index], "ID")) : 1;
}

// Default stream formatting: 3.0 prints as 3, and at most six significant digits are kept, so
// 1234567 prints as 1.23457e+06.
std::string formatNumber(double v) {
  std::ostringstream ss;
  ss << v;
  return ss.str();
}

// Writes one line per object, indented two spaces a level, such as: MovieClip "door" frame=2/10
// label=open [100,50 40x80]. Children follow their parent in child order, the reverse of the
// topmost-first order that path lookups use. Hidden objects are listed too.
void dumpInto(const DisplayObject& o, int depth, std::ostringstream& out) {
  Rect b = o.globalBounds();
  out << std::string(depth * 2, ' ') << o.className();
  if (!o.name().empty()) out << " \"" << o.name() << "\"";
  if (auto clip = dynamic_cast<const MovieClip*>(&o)) {
    out << " frame=" << clip->currentFrame() << "/" << clip->totalFrames();
    if (!clip->currentLabel().empty()) out << " label=" << clip->currentLabel();
  }
  if (auto t = dynamic_cast<const TextField*>(&o)) out << " text=\"" << t->text() << "\"";
  if (!o.visible()) out << " hidden";
  // Bounds are rounded to whole pixels, so tiny differences in position do not change the text of
  // a dump.
  out << " [" << formatNumber(std::round(b.x)) << "," << formatNumber(std::round(b.y)) << " "
      << formatNumber(std::round(b.width)) << "x" << formatNumber(std::round(b.height)) << "]\n";
  if (auto c = dynamic_cast<const DisplayContainer*>(&o)) {
    for (auto& k : c->children()) dumpInto(*k, depth + 1, out);
  }
}

}  // namespace

std::string dumpTree(const DisplayObject& root) {
  std::ostringstream out;
  dumpInto(root, 0, out);
  return out.str();
}

// The miss count is taken here, so misses from before the driver existed are not held against the
// script. Built-ins are added first, which lets a later addCommand() replace one of them.
ScenarioDriver::ScenarioDriver(Harness& harness, Options options)
    : harness_(harness), options_(std::move(options)), missesAtStart_(AssetMisses::count()) {
  addBuiltins();
  watchEvents(harness_.stage());
}

ScenarioDriver::~ScenarioDriver() {
  // The observer captures this driver, so it must be removed before the driver goes away.
  if (watched_) watched_->setObserver(nullptr);
}

// A name that already exists has its handler replaced.
void ScenarioDriver::addCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }

// The pointer leads into the map, where addCommand() assigns over the old handler in place. Copy
// the handler before registering a wrapper under the same name, or the wrapper would end up
// calling itself.
const ScenarioDriver::Handler* ScenarioDriver::command(const std::string& name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

void ScenarioDriver::watchEvents(EventDispatcher& root) {
  // One dispatcher is watched at a time. Events already recorded from the earlier one stay in the
  // list.
  if (watched_) watched_->setObserver(nullptr);
  watched_ = &root;
  // The event arrives by reference and is needed long after its dispatch, so a clone is stored.
  root.setObserver([this](const Event& e) { events_.push_back({e.type(), e.clone()}); });
}

std::shared_ptr<DisplayObject> ScenarioDriver::require(const std::string& path) const {
  // This may return a hidden object when no visible one matches, so expect-exists and "expect"
  // also work on hidden objects.
  auto o = harness_.find(path);
  if (!o) fail("expected an object at " + path + ", found none");
  return o;
}

Point ScenarioDriver::pointOf(const std::string& target) const {
  auto comma = target.find(',');
  // A comma with no slash means a point: "100,200" is X 100 and Y 200. Anything with a slash is a
  // path, even if a name in it has a comma. The point must be one word, with no space after the
  // comma.
  if (comma != std::string::npos && target.find('/') == std::string::npos) {
    return onStage(number(target.substr(0, comma), "X"), number(target.substr(comma + 1), "Y"));
  }
  // An object's centre is already in stage coordinates, so it must not go through onStage().
  return Harness::centreOf(*require(target));
}

Point ScenarioDriver::onStage(double x, double y) const {
  const double w = harness_.stage().stageWidth(), h = harness_.stage().stageHeight();
  // The smaller ratio keeps the whole design frame on the stage, and the spare room is split
  // evenly. On a 960 x 1080 stage a 1920 x 1080 frame gets scale 0.5 and covers 960 x 540, leaving
  // 270 above and below, so the point 100,100 lands at 50,320.
  const double scale = std::min(w / options_.designWidth, h / options_.designHeight);
  return {(w - options_.designWidth * scale) / 2 + x * scale, (h - options_.designHeight * scale) / 2 + y * scale};
}

// The handlers capture this driver and its harness by reference and read the stage size when they
// run, so points stay right after a "resize".
void ScenarioDriver::addBuiltins() {
  Harness& h = harness_;
  addCommand("wait", [&h](auto& a) { needArgs(a, 1, 1, "wait MS"), h.wait(number(a[0], "MS")); });
  addCommand("frames", [&h](auto& a) {
    needArgs(a, 1, 1, "frames N");
    h.frames(static_cast<int>(number(a[0], "N")));
  });
  addCommand("tap", [this, &h](auto& a) {
    needArgs(a, 2, 2, "tap X Y");
    Point p = onStage(number(a[0], "X"), number(a[1], "Y"));
    h.tap(p.x, p.y);
  });
  // Leaves the pointer down after one frame, so a script can run other commands before "release".
  // Different IDs keep several pointers down at once.
  addCommand("press", [this, &h](auto& a) {
    needArgs(a, 2, 3, "press X Y [ID]");
    Point p = onStage(number(a[0], "X"), number(a[1], "Y"));
    h.press(p.x, p.y, optionalId(a, 2));
    h.frames(1);
  });
  addCommand("move", [this, &h](auto& a) {
    needArgs(a, 2, 3, "move X Y [ID]");
    Point p = onStage(number(a[0], "X"), number(a[1], "Y"));
    h.move(p.x, p.y, optionalId(a, 2));
    h.frames(1);
  });
  addCommand("release", [this, &h](auto& a) {
    needArgs(a, 2, 3, "release X Y [ID]");
    Point p = onStage(number(a[0], "X"), number(a[1], "Y"));
    h.release(p.x, p.y, optionalId(a, 2));
    h.frames(1);
  });
  addCommand("drag", [this, &h](auto& a) {
    needArgs(a, 5, 6, "drag X1 Y1 X2 Y2 MS [ID]");
    Point from = onStage(number(a[0], "X1"), number(a[1], "Y1"));
    Point to = onStage(number(a[2], "X2"), number(a[3], "Y2"));
    h.drag(from.x, from.y, to.x, to.y, number(a[4], "MS"), optionalId(a, 5));
  });
  // The tap goes to the object's centre through normal hit testing, so something drawn over that
  // point may receive it instead.
  addCommand("tapon", [this, &h](auto& a) {
    needArgs(a, 1, 1, "tapon PATH");
    Point p = pointOf(a[0]);
    h.tap(p.x, p.y);
  });
  addCommand("hold", [this, &h](auto& a) {
    needArgs(a, 2, 2, "hold PATH MS");
    Point p = pointOf(a[0]);
    h.press(p.x, p.y);
    // wait(0) would run no frame, and the app would never see the pointer held; the lower limit
    // makes "hold PATH 0" last one frame.
    h.wait(std::max(number(a[1], "MS"), FrameLoop::kFrameMs * kHoldSteps));
    h.release(p.x, p.y);
    h.frames(1);
  });
  addCommand("dragon", [this, &h](auto& a) {
    needArgs(a, 3, 4, "dragon PATH TARGET MS [ID]");
    // Both ends are worked out before the press, so an object that moves during the drag does not
    // shift the end point.
    Point from = pointOf(a[0]);
    Point to = pointOf(a[1]);
    h.drag(from.x, from.y, to.x, to.y, number(a[2], "MS"), optionalId(a, 3));
  });
  addCommand("dragalong", [this, &h](auto& a) {
    needArgs(a, 2, 3, "dragalong PATH MS [ID]");
    auto parent = std::dynamic_pointer_cast<DisplayContainer>(require(a[0]));
    if (!parent || parent->numChildren() == 0) fail("expected an object with children at " + a[0]);
    // The centres are gathered before the drag starts, for the same reason. A single child gives
    // one point, which dragThrough() plays as a tap.
    std::vector<Point> points;
    for (auto& child : parent->children()) points.push_back(Harness::centreOf(*child));
    h.dragThrough(points, number(a[1], "MS"), optionalId(a, 2));
  });
  addCommand("key", [&h](auto& a) {
    needArgs(a, 1, 1, "key back|home");
    if (a[0] == "back") h.stage().keyDown(KeyEvent::Key::Back);
    else if (a[0] == "home") h.stage().keyDown(KeyEvent::Key::Home);
    else fail("expected back or home, found " + a[0]);
    h.frames(1);
  });
  addCommand("resize", [&h](auto& a) {
    needArgs(a, 2, 2, "resize W H");
    h.stage().resize(static_cast<int>(number(a[0], "W")), static_cast<int>(number(a[1], "H")));
    h.frames(1);
  });
  addCommand("deactivate", [&h](auto&) { h.stage().deactivate(), h.frames(1); });
  addCommand("activate", [&h](auto&) { h.stage().activate(), h.frames(1); });
  addCommand("shot", [this, &h](auto& a) {
    needArgs(a, 1, 1, "shot FILE.png");
    // A path that starts with a slash is used as it is; others go below shotsDir, so "a/b.png"
    // with the default becomes "./a/b.png".
    std::string path = a[0].starts_with("/") ? a[0] : options_.shotsDir + "/" + a[0];
    std::error_code ec;
    // The error code is not read: if the folder could not be made, saving fails and that is
    // reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!saveScreenshot(h.stage(), h.stage().stageWidth(), h.stage().stageHeight(), path))
      fail("expected a screenshot written to " + path + ", found an error");
  });
  addCommand("dump", [this, &h](auto& a) {
    needArgs(a, 0, 1, "dump [PATH]");
    auto root = a.empty() ? std::static_pointer_cast<DisplayObject>(h.stagePtr()) : require(a[0]);
    (options_.out ? *options_.out : std::cout) << dumpTree(*root);
  });
  addCommand("goto", [this](auto& a) {
    needArgs(a, 2, 2, "goto PATH FRAME|LABEL");
    auto clip = std::dynamic_pointer_cast<MovieClip>(require(a[0]));
    if (!clip) fail("expected a clip at " + a[0]);
    // Digits alone mean a frame number, anything else a label: "12" is a frame, "2b" a label. No
    // frame is run here, so follow with "frames" if the script needs the app to react.
    bool isNumber = !a[1].empty() && std::all_of(a[1].begin(), a[1].end(), ::isdigit);
    if (isNumber) clip->gotoAndStop(static_cast<int>(number(a[1], "FRAME")));
    else clip->gotoAndStop(a[1]);
  });
  addCommand("expect", [this](auto& a) { expectProperty(a); });
  addCommand("expect-exists", [this](auto& a) { needArgs(a, 1, 1, "expect-exists PATH"), require(a[0]); });
  addCommand("expect-absent", [&h](auto& a) {
    needArgs(a, 1, 1, "expect-absent PATH");
    auto o = h.find(a[0]);
    // find() falls back to a hidden match, so visibility is checked again: an object that exists
    // but is hidden counts as absent.
    if (o && effectivelyVisible(*o)) fail("expected nothing visible at " + a[0] + ", found " + o->className());
  });
  addCommand("expect-event", [this](auto& a) { expectEvent(a); });
  addCommand("expect-no-misses", [this](auto& a) {
    needArgs(a, 0, 0, "expect-no-misses");
    auto& all = AssetMisses::all();
    // Leaving here also keeps the unsigned subtraction below from wrapping. With 3 misses at the
    // start and 5 now, the entries at index 3 and 4 are described and the count given is 2.
    if (all.size() <= missesAtStart_) return;
    std::string found;
    for (size_t i = missesAtStart_; i < all.size(); ++i) found += (found.empty() ? "" : "; ") + AssetMisses::describe(all[i]);
    fail("expected no asset misses, found " + std::to_string(all.size() - missesAtStart_) + ": " + found);
  });
}

void ScenarioDriver::expectProperty(const std::vector<std::string>& a) {
  needArgs(a, 3, 3, "expect PATH PROPERTY VALUE");
  auto o = require(a[0]);
  const std::string& prop = a[1];
  const std::string& want = a[2];
  // Stays empty unless the property is one of the four compared as exact text; the rest go through
  // getProperty() as numbers.
  std::optional<std::string> text;
  if (prop == "name") text = o->name();
  else if (prop == "class") text = o->className();
  else if (prop == "text") {
    auto t = dynamic_cast<TextField*>(o.get());
    if (!t) fail("expected a text field at " + a[0] + ", found " + o->className());
    text = t->text();
  } else if (prop == "currentLabel") {
    auto c = dynamic_cast<MovieClip*>(o.get());
    if (!c) fail("expected a clip at " + a[0] + ", found " + o->className());
    text = c->currentLabel();
  }
  if (text) {
    if (*text != want) fail("expected " + prop + " \"" + want + "\", found \"" + *text + "\"");
    return;
  }
  auto value = o->getProperty(prop);
  if (!value) fail("expected a property " + prop + " on " + o->className() + ", found none");
  // Flags are read as numbers, so "true" is compared as 1 and "false" as 0.
  double w = want == "true" ? 1 : want == "false" ? 0 : number(want, "VALUE");
  if (std::abs(*value - w) > kTolerance) fail("expected " + prop + " " + want + ", found " + formatNumber(*value));
}

// Searches the events recorded so far without removing any, so one event can satisfy several
// expectations, and an early one still counts late in the script.
void ScenarioDriver::expectEvent(const std::vector<std::string>& a) {
  if (a.size() != 1 && a.size() != 3) fail("usage: expect-event TYPE [KEY VALUE]");
  int ofType = 0;
  for (auto& e : events_) {
    if (e.type != a[0]) continue;
    // Counted for the failure message, which tells "never sent" apart from "sent with other data".
    ++ofType;
    if (a.size() == 1) return;
    // Values are compared as text; an event without that field is passed over.
    auto v = e.copy->field(a[1]);
    if (v && *v == a[2]) return;
  }
  if (a.size() == 1) fail("expected an event " + a[0] + ", found none");
  fail("expected an event " + a[0] + " with " + a[1] + "=" + a[2] + ", found " + std::to_string(ofType) +
       " of that type with other data");
}

int ScenarioDriver::run(std::istream& script, const std::string& fileName) {
  // A payload that fits no handler is a fault of the app: the script fails at the command that caused it.
  std::string mismatch;
  // Keeps the first mismatch, since later ones may just follow from it. The handler only records;
  // the check after each command does the failing.
  SlotMismatchHandler previous = setSlotMismatchHandler([&mismatch](const std::string& message) {
    if (mismatch.empty()) mismatch = message;
  });
  // Puts the previous handler back on each way out of run(). It is declared after mismatch and so
  // destroyed before it, which means the handler that refers to that string is gone while the
  // string still exists.
  struct Restore {
    SlotMismatchHandler& handler;
    ~Restore() { setSlotMismatchHandler(std::move(handler)); }
  } restore{previous};
  std::string line;
  int lineNo = 0;
  while (std::getline(script, line)) {
    ++lineNo;
    // A '#' cuts the line wherever it stands, even inside a value, so values cannot contain one.
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;) parts.push_back(w);
    // Blank and comment lines are skipped after being counted, so reported line numbers match the
    // script.
    if (parts.empty()) continue;
    std::string cmd = parts.front();
    parts.erase(parts.begin());
    auto it = commands_.find(cmd);
    try {
      if (it == commands_.end()) fail("unknown command");
      it->second(parts);
      // Reached when the handler itself did not fail; if it threw, its own message is the one
      // reported.
      if (!mismatch.empty()) fail(mismatch);
    } catch (const ScenarioError& e) {
      std::cerr << fileName << ":" << lineNo << ": " << line << ": " << e.message << "\n";
      return 1;
    }
  }
  // A script with no commands also ends here and counts as passed.
  return 0;
}

// A script that cannot be opened returns 1, the same result as a failed expectation.
int ScenarioDriver::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot open the scenario\n";
    return 1;
  }
  return run(in, path);
}

}  // namespace rt
