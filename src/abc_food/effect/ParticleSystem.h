#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "abc_food/effect/Particle.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/events/Event.h"

// A pooled particle emitter, a display layer its owner adds to a clip. All `maxParticles` views are made
// up front (each cached as a bitmap, hidden, taking no input) and recycled oldest first; a view that is a
// ParticleView is reset each time it leaves the pool.
//
// The options (JSON) are laid over the default table (`defaults()`): for `emitter`, `gravity` and
// `emitterVariance` only the given x / y replace the defaults; every other key replaces its default whole;
// an unknown key is kept without effect after the warning line "WARNING:无法识别的参数 [ key ]". A spread
// (keys ending in Variance or Vars) is a full width: base + (0.5 - r) x width. `startParticles` at or above
// `maxParticles` becomes int(maxParticles x 0.6); births come every (lifespan + fadeOut) / (maxParticles -
// startParticles) ms (`createInterval` has no effect), each interval spread by `createVars`.
//
// It runs on its own per-frame event and the millisecond clock. start(duration) emits (a negative duration:
// for ever); pause(true) stops births (live particles go on; a paused system never detaches); stop() ends
// births and detaches once the last particle is gone; stop(true) detaches at once. Detaching removes every
// view and takes the system off its parent.
class ParticleSystem : public rt::DisplayContainer {
 public:
  using ViewFactory = std::function<std::shared_ptr<rt::DisplayObject>()>;

  ParticleSystem(ViewFactory makeView, const nlohmann::json& options = nlohmann::json::object());
  ~ParticleSystem() override;

  static const nlohmann::json& defaults();

  void setEmitter(rt::Point p);
  void start(double duration = -1);
  void pause(bool flag);
  void stop(bool now = false);

  bool isStarting = false;

  const nlohmann::json& config() const { return config_; }
  int startParticles() const { return startParticles_; }
  double interval() const { return interval_; }
  std::size_t liveCount() const { return live_.size(); }
  std::size_t poolCount() const { return pool_.size(); }
  bool running() const { return running_; }
  bool detached() const { return detached_; }

 private:
  double num(const char* key) const;
  double spread(const char* base, const char* width);
  std::optional<double> bound(const char* key) const;
  void birth();
  void onFrame(rt::Event& e);
  void run(bool on);
  void detach();

  nlohmann::json config_;
  std::deque<std::shared_ptr<rt::DisplayObject>> pool_;
  std::vector<Particle> live_;  // oldest first
  int maxParticles_ = 0, startParticles_ = 0;
  double interval_ = 0;
  double countdown_ = 0;
  bool stopped_ = false, paused_ = false, running_ = false, detached_ = false;
  double elapsed_ = 0, duration_ = -1;
  uint32_t lastClock_ = 0;
};
