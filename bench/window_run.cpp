// The app in a real window (run it under Xvfb: bench/window.sh): the wall time from launch to the map, then
// frames per second in each scene of the main road the bench walks through (map standing and turning under a
// finger, the food carousel standing and dragged, the house video, the rabbit game), and the resident memory
// once a second.
// The frame rate is what the window shows on the real clock (at most 60); each scene's median and dearest
// frame interval are also given, as a multiple of one memcpy of a 1920x1080 frame too. The last frame of each
// scene goes to the --shots folder.
// Usage: window_run QUILLMERE-FLAGS (e.g. --assets DIR --size 1920x1080 --data-dir :memory: --shots DIR).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "Resident.h"
#include "Yardstick.h"
#include "controller/GDTController.h"
#include "events/ExEvent.h"
#include "runtime/ads/HouseAds.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/app/RunOptions.h"
#include "runtime/app/Runner.h"
#include "runtime/log/Log.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/System.h"
#include "runtime/testing/Harness.h"
#include "ui/DailyLogin.h"
#include "ui/LoadingPage.h"
#include "ui/MapView.h"
#include "ui/SubGamePage.h"
#include "vo/GameIndexVo.h"

namespace {

using Clock = std::chrono::steady_clock;
const auto kLaunch = Clock::now();
constexpr double kMaxIntroS = 240;  // the intro plays frame by frame: slow frames stretch it
constexpr double kSceneS = 5;
constexpr double kSettleS = 2;
constexpr int kFoodPart = 2;
constexpr int kMaxCatalogue = 32;
constexpr const char* kGameClass = "EatGame";  // the rabbit game
constexpr int kDragFrames = 24, kDragPauseFrames = 36;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// One step of the walk: `start` runs on its first frame, `frame` on every frame; a measured step reports its
// frame rate. A step with `done` ends when it says so, or fails the walk after `seconds`; the launch step's
// end is the launch-to-map time.
struct Step {
  std::string name;
  bool measured = false;
  bool launch = false;
  double seconds = kSceneS;
  std::function<void(rt::Stage&)> start = [](rt::Stage&) {};
  std::function<void(rt::Stage&, int)> frame = [](rt::Stage&, int) {};
  std::function<bool()> done;
};

struct Report {
  std::string name;
  double fps = 0, medianMs = 0, dearestMs = 0;
  int frames = 0;
};

int gameNumberOf(const std::string& gameClass) {
  for (int position = 0; position < kMaxCatalogue; ++position) {
    if (GameIndexVo::getInstance().getGameConfig(position).def == gameClass) return position + 1;
  }
  return 0;
}

// The topmost visible object named `name` under `root`, null when there is none.
std::shared_ptr<rt::DisplayObject> findNamed(const rt::DisplayObject& root, const std::string& name) {
  auto container = dynamic_cast<const rt::DisplayContainer*>(&root);
  if (!container) return nullptr;
  for (int i = container->numChildren() - 1; i >= 0; --i) {
    auto child = container->getChildAt(i);
    if (child->name() == name && rt::effectivelyVisible(*child)) return child;
    if (auto found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

// The house video's close button, once it shows, tapped by a finger (down on one frame, up on the next).
void tapVideoClose(rt::Stage& stage) {
  static bool down = false;
  auto video = findNamed(stage, rt::HouseAds::kVideoName);
  auto close = video ? findNamed(*video, rt::HouseAds::kCloseButton) : nullptr;
  if (!close) return;
  rt::Rect b = close->globalBounds();
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  if (down) stage.pointerUp(x, y, 1);
  else stage.pointerDown(x, y, 1);
  down = !down;
}

// A finger going right and back over the stage, `kDragFrames` frames each way with a pause between.
void fingerDrag(rt::Stage& stage, int f, double y, double from, double to) {
  int at = f % (kDragFrames + kDragPauseFrames);
  if (at == 0) stage.pointerDown(from, y, 1);
  if (at > 0 && at <= kDragFrames) stage.pointerMove(from + (to - from) * at / kDragFrames, y, 1);
  if (at == kDragFrames) stage.pointerUp(to, y, 1);
}

std::vector<Step> walk() {
  std::vector<Step> steps;
  Step intro{.name = "intro", .launch = true, .seconds = kMaxIntroS};
  intro.done = [] { return MapView::getInstance()->stage() != nullptr; };
  steps.push_back(intro);
  steps.push_back(Step{.name = "close the daily login", .seconds = 1, .start = [](rt::Stage&) {
    if (auto login = DailyLogin::getInstance(); login->parent()) login->parent()->removeChild(login);
  }});
  steps.push_back(Step{.name = "map_idle", .measured = true});
  steps.push_back(Step{.name = "map_turning", .measured = true,
                       .frame = [](rt::Stage& s, int f) { fingerDrag(s, f, 700, 1300, 900); }});
  steps.push_back(Step{.name = "open the food part", .seconds = kSettleS, .start = [](rt::Stage&) {
    ExEvent goFood("GoPart", true);
    goFood._data = {{"idx", kFoodPart}};
    MapView::getInstance()->dispatchEvent(goFood);
  }});
  steps.push_back(Step{.name = "carousel_idle", .measured = true});
  steps.push_back(Step{.name = "carousel_dragged", .measured = true,
                       .frame = [](rt::Stage& s, int f) { fingerDrag(s, f, 600, 700, 1150); }});
  steps.push_back(Step{.name = "house_video", .measured = true, .start = [](rt::Stage&) {
    GDTController::getInstance().showVideo();
  }});
  Step close{.name = "close the house video", .seconds = kMaxIntroS,
             .frame = [](rt::Stage& s, int) { tapVideoClose(s); }};
  close.done = [] { return !GDTController::getInstance().isVideoPending(); };
  steps.push_back(close);
  // The game is played once the curtain over it has run to its end.
  Step game{.name = "open the rabbit game", .seconds = kMaxIntroS, .start = [](rt::Stage&) {
    if (int number = gameNumberOf(kGameClass)) SubGamePage::getInstance()->createGame(number);
  }};
  game.done = [] {
    auto curtain = LoadingPage::getInstance();
    return SubGamePage::getInstance()->curGame() && !curtain->isPlaying() &&
           curtain->currentFrame() == curtain->totalFrames();
  };
  steps.push_back(game);
  steps.push_back(Step{.name = "rabbit_game", .measured = true});
  return steps;
}

// Walks the steps on the frames of the window, then asks the app to exit.
// The last frame of each measured scene is also written, drawn on the CPU, as <shots>/<scene>.png.
class Walker {
 public:
  Walker(std::vector<Step> steps, std::string shotsDir) : steps_(std::move(steps)), shotsDir_(std::move(shotsDir)) {}

  void afterFrame(rt::Stage& stage) {
    auto now = Clock::now();
    double second = secondsSince(kLaunch);
    if (second >= nextSampleS_) {
      memory_.emplace_back(static_cast<int>(second), residentKb());
      nextSampleS_ = std::floor(second) + 1;
    }
    if (at_ >= steps_.size()) return;
    Step& step = steps_[at_];
    if (frame_ == 0) {
      stepStart_ = lastFrame_ = now;
      intervals_.clear();
      step.start(stage);
    } else {
      intervals_.push_back(std::chrono::duration<double, std::milli>(now - lastFrame_).count());
      lastFrame_ = now;
    }
    step.frame(stage, frame_++);
    bool finished = step.done ? step.done() : secondsSince(stepStart_) >= step.seconds;
    bool timedOut = !finished && step.done && secondsSince(stepStart_) >= step.seconds;
    if (!finished && !timedOut) return;
    if (step.launch) toMapS_ = finished ? second : -1;
    if (step.measured) {
      report(step.name);
      std::filesystem::create_directories(shotsDir_);
      rt::saveScreenshot(stage, stage.stageWidth(), stage.stageHeight(), shotsDir_ + "/" + step.name + ".png");
    }
    frame_ = 0;
    if (!timedOut) ++at_;
    if (timedOut || at_ == steps_.size()) rt::System::exitApp();
  }

  void print(const Yardstick& yard) const {
    if (at_ < steps_.size())
      std::printf("  stopped: \"%s\" not done after %.0f s\n", steps_[at_].name.c_str(), steps_[at_].seconds);
    if (toMapS_ < 0) std::printf("  the map was not up after %.0f s\n", kMaxIntroS);
    else std::printf("  launch to the map: %.2f s\n", toMapS_);
    for (const Report& r : reports_) {
      std::printf("  %-18s %5.1f fps (%4d frames)  frame interval median %6.2f ms (%5.1f x memcpy), dearest "
                  "%7.2f ms (%6.1f x memcpy)\n",
                  r.name.c_str(), r.fps, r.frames, r.medianMs, yard.times(r.medianMs), r.dearestMs,
                  yard.times(r.dearestMs));
    }
    std::printf("  resident memory (s: MiB):");
    for (auto [s, kb] : memory_) std::printf(" %d:%ld", s, kb / 1024);
    std::printf("\n");
  }

 private:
  void report(const std::string& name) {
    std::vector<double> v = intervals_;
    std::sort(v.begin(), v.end());
    Report r{.name = name, .frames = static_cast<int>(v.size())};
    double span = secondsSince(stepStart_);
    r.fps = span > 0 ? v.size() / span : 0;
    r.medianMs = v.empty() ? 0 : v[v.size() / 2];
    r.dearestMs = v.empty() ? 0 : v.back();
    reports_.push_back(r);
  }

  std::vector<Step> steps_;
  std::string shotsDir_;
  size_t at_ = 0;
  int frame_ = 0;
  Clock::time_point stepStart_, lastFrame_;
  std::vector<double> intervals_;
  std::vector<Report> reports_;
  std::vector<std::pair<int, long>> memory_;
  double toMapS_ = -1;
  double nextSampleS_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  rt::RunOptions options;
  auto parsed = options.parse(std::vector<std::string>(argv + 1, argv + argc), "window_run");
  if (!parsed.ok) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  options.headless = false;
  if (options.verbose) rt::setLogThreshold(rt::LogLevel::Debug);
  registerAppClasses();
  Walker walker(walk(), options.shotsDir);
  int rc = rt::runWindowed(options, showApp, [&](rt::Stage& stage) { walker.afterFrame(stage); });
  Yardstick yard;
  std::printf("window_run: %dx%d window, one memcpy of the frame %.3f ms\n", options.width, options.height,
              yard.copyMs());
  walker.print(yard);
  return rc;
}
