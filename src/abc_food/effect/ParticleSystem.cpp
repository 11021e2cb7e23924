/*
 * Emits particles from a fixed set of views that circulate between pool_ (idle, hidden) and live_
 * (moving). start() makes the first batch and hooks onFrame(), which then does all the work: it
 * advances the clock, decides on births, ticks the live particles and returns finished views to
 * the pool. stop() normally just ends births, and the system removes itself from its parent once
 * the last particle is gone. Counts and the birth interval are fixed at construction, while the
 * other options are read from config_ at each birth, so setEmitter() affects only particles born
 * later.
 */
#include "abc_food/effect/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "abc_food/ui/particleViews/ParticleView.h"
#include "log.h"
#include "runtime/app/Clock.h"
#include "runtime/app/Random.h"
#include "runtime/display/MovieClip.h"

namespace {

constexpr double kStartShareOfMax = 0.6;
// Options with x and y parts, merged axis by axis so that giving only one keeps the default of the
// other.
constexpr const char* kPoints[] = {"emitter", "gravity", "emitterVariance"};

double random01() { return rt::Random::instance().next01(); }

// A clip view shows frame `frame` and stays there.
void stopAt(rt::DisplayObject& view, int frame) {
  if (auto* clip = dynamic_cast<rt::MovieClip*>(&view)) clip->gotoAndStop(frame);
}

}  // namespace

// Built once, on the first call. Its keys double as the list of recognised options, so an option
// missing here is logged as unknown, though its value is still stored.
const nlohmann::json& ParticleSystem::defaults() {
  static const nlohmann::json table = [] {
    nlohmann::json t = {
        {"emitter", {{"x", 0}, {"y", 0}}}, {"emitterVariance", {{"x", 10}, {"y", 2}}},
        {"emitAngle", -90}, {"emitAngleVariance", 30}, {"speed", 100}, {"gravity", {{"x", 0}, {"y", 40}}},
        {"lifespan", 5000}, {"lifespanVariance", 700}, {"startAlpha", 0.8}, {"endAlpha", 1},
        {"startScale", 1}, {"startScaleVars", 0}, {"endScale", 1}, {"endScaleVars", 0}, {"fadeOut", 0},
        {"maxParticles", 50}, {"startParticles", 30}, {"createInterval", 100}, {"createVars", 50},
        {"randomFrame", false}, {"minX", ""}, {"maxX", ""}, {"minY", ""}, {"maxY", ""}};
    // Accepted for compatibility with the option tables of other emitters; they have no effect here.
    for (const char* unused :
         {"radialAccelerationVariance", "duration", "startGreen", "tangentialAccelerationVariance", "startRed",
          "emitterType", "startBlueVariance", "endRed", "maxRadiusVariance", "startBlue", "minRadius",
          "minRadiusVariance", "endRedVariance", "blendFactorSource", "rotatePerSecond", "startSizeVariance",
          "blendFactorDestination", "rotatePerSecondVariance", "endSize", "startAlphaVariance", "endBlue",
          "startRedVariance", "endGreen", "endSizeVariance", "startRotation", "endBlueVariance",
          "startRotationVariance", "tangentialAcceleration", "endRotation", "endAlphaVariance",
          "endRotationVariance", "maxRadius", "startGreenVariance", "speedVariance", "startSize",
          "radialAcceleration"})
      t[unused] = 0;
    return t;
  }();
  return table;
}

ParticleSystem::ParticleSystem(ViewFactory makeView, const nlohmann::json& options) : config_(defaults()) {
  if (options.is_object()) {
    for (auto it = options.begin(); it != options.end(); ++it) {
      const std::string& key = it.key();
      if (!defaults().contains(key)) logWarning("ParticleSystem", "WARNING:无法识别的参数 [ " + key + " ]");
      bool point = std::find(std::begin(kPoints), std::end(kPoints), key) != std::end(kPoints);
      if (point && it->is_object()) {
        for (const char* axis : {"x", "y"}) {
          if (it->contains(axis)) config_[key][axis] = (*it)[axis];
        }
      } else {
        config_[key] = *it;
      }
    }
  }
  maxParticles_ = std::max(0, static_cast<int>(num("maxParticles")));
  startParticles_ = std::max(0, static_cast<int>(num("startParticles")));
  // The first batch must leave room for later births: with maxParticles 10 and startParticles 30
  // it becomes 6.
  if (startParticles_ >= maxParticles_) startParticles_ = static_cast<int>(maxParticles_ * kStartShareOfMax);
  int births = maxParticles_ - startParticles_;
  // Spreads the remaining births over one full particle lifetime. The defaults give (5000 + 0) /
  // (50 - 30) = 250 ms between births.
  interval_ = births > 0 ? (num("lifespan") + num("fadeOut")) / births : num("lifespan") + num("fadeOut");
  // Keeps the particles from catching presses meant for what lies beneath them.
  setMouseEnabled(false);
  setMouseChildren(false);
  // All views are made up front and none during play. A factory that returns null ends the filling
  // early, and the smaller pool then limits how many particles can live.
  for (int i = 0; makeView && i < maxParticles_; ++i) {
    auto view = makeView();
    if (!view) break;
    view->setCacheAsBitmap(true);
    view->setVisible(false);
    addChild(view);
    pool_.push_back(view);
  }
}

ParticleSystem::~ParticleSystem() { run(false); }

// A value that is not a number counts as 0.
double ParticleSystem::num(const char* key) const {
  const auto& v = config_[key];
  return v.is_number() ? v.get<double>() : 0;
}

// The width is the whole span, centred on the base: angle -90 with variance 30 gives -105 to -75.
double ParticleSystem::spread(const char* base, const char* width) { return num(base) + (0.5 - random01()) * num(width); }

// Unlike num(), keeps "no bound" apart from 0, which is a real limit.
std::optional<double> ParticleSystem::bound(const char* key) const {
  const auto& v = config_[key];
  if (v.is_number()) return v.get<double>();
  return std::nullopt;
}

void ParticleSystem::setEmitter(rt::Point p) {
  config_["emitter"]["x"] = p.x;
  config_["emitter"]["y"] = p.y;
}

// Takes the view that has been idle longest and does nothing when none is free. The view is reset
// and placed before it becomes visible, so its previous state does not flash up.
void ParticleSystem::birth() {
  if (pool_.empty()) return;
  auto view = pool_.front();
  pool_.pop_front();
  if (auto* own = dynamic_cast<ParticleView*>(view.get())) own->reset();
  double s0 = spread("startScale", "startScaleVars");
  // An empty text as endScale means the particle keeps the start scale drawn for it, rather than
  // ending at scale 0.
  bool ownEnd = config_["endScale"].is_string() && config_["endScale"].get<std::string>().empty();
  double s1 = ownEnd ? s0 : spread("endScale", "endScaleVars");
  const auto& emitter = config_["emitter"];
  const auto& variance = config_["emitterVariance"];
  double x = emitter.value("x", 0.0) + (0.5 - random01()) * variance.value("x", 0.0);
  double y = emitter.value("y", 0.0) + (0.5 - random01()) * variance.value("y", 0.0);
  double degrees = spread("emitAngle", "emitAngleVariance");
  if (config_["randomFrame"].is_boolean() && config_["randomFrame"].get<bool>()) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(view.get()))
      stopAt(*clip, 1 + rt::Random::instance().nextInt(std::max(1, clip->totalFrames())));
  }
  view->setPosition(x, y);
  view->setVisible(true);
  const auto& g = config_["gravity"];
  live_.emplace_back(view, degrees * std::numbers::pi / 180, num("speed"),
                     rt::Point{g.value("x", 0.0), g.value("y", 0.0)}, spread("lifespan", "lifespanVariance"),
                     num("startAlpha"), num("endAlpha"), s0, s1, num("fadeOut"),
                     Particle::Bounds{bound("minX"), bound("minY"), bound("maxX"), bound("maxY")});
}

// Only the first call creates the opening batch. A later call resumes births after a stop() that
// is still draining, and has no effect once the system has detached.
void ParticleSystem::start(double duration) {
  if (isStarting) {
    if (stopped_ && !detached_) {
      run(true);
      stopped_ = false;
    }
    return;
  }
  stopped_ = false;
  countdown_ = 0;
  duration_ = duration;
  elapsed_ = 0;
  isStarting = true;
  for (int i = 0; i < startParticles_; ++i) birth();
  // Without this the first frame's dt would include the time before the start.
  lastClock_ = rt::Clock::current().now();
  run(true);
}

void ParticleSystem::pause(bool flag) { paused_ = flag; }

// A plain stop lets the living particles finish; with `now` they disappear at once.
void ParticleSystem::stop(bool now) {
  stopped_ = true;
  if (now) detach();
}

void ParticleSystem::run(bool on) {
  // Guards against registering the frame listener twice and makes repeated stops harmless.
  if (on == running_) return;
  running_ = on;
  if (on) addEventListener(rt::Event::ENTER_FRAME, rt::slot(&ParticleSystem::onFrame, this));
  else removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&ParticleSystem::onFrame, this));
}

void ParticleSystem::onFrame(rt::Event&) {
  uint32_t now = rt::Clock::current().now();
  double dt = static_cast<double>(now - lastClock_);
  lastClock_ = now;
  elapsed_ += dt;
  countdown_ -= dt;
  // A duration of 0 or less sets no time limit.
  if (duration_ > 0 && elapsed_ > duration_) stopped_ = true;
  if (!stopped_ && !paused_) {
    // Below the starting count the gap is filled within one frame, as far as the pool allows.
    // Above it, births come singly by countdown, with the defaults every 225 to 275 ms.
    if (static_cast<int>(live_.size()) < startParticles_) {
      while (static_cast<int>(live_.size()) < startParticles_ && !pool_.empty()) birth();
    } else if (countdown_ <= 0 && static_cast<int>(live_.size()) < maxParticles_) {
      birth();
      countdown_ = interval_ + (0.5 - random01()) * num("createVars");
    }
  }
  // Goes backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = live_.size(); i-- > 0;) {
    live_[i].tick(dt);
    if (!live_[i].isOver()) continue;
    live_[i].view->setVisible(false);
    pool_.push_back(live_[i].view);
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // A pause holds back births and detaching, while particles already alive keep moving and can
  // die.
  if (paused_) return;
  if (live_.empty() && stopped_) detach();
}

void ParticleSystem::detach() {
  if (detached_) return;
  detached_ = true;
  run(false);
  for (auto& p : live_) pool_.push_back(p.view);
  live_.clear();
  removeChildren();
  // Has to stay last: the parent may hold the final reference, in which case this object is gone
  // after the call. onFrame() likewise touches nothing after detach().
  if (auto* p = parent()) p->removeChild(this);
}
