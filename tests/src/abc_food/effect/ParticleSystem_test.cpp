/*
 * Checks the particle system at two levels: single particles are ticked by hand to test scale,
 * fade and bounds, and whole systems run on a test stage to test births, pausing and detaching. A
 * system takes its views from a pool and gives them back when particles end. It removes itself
 * from the stage once births are over, no particle is left and it is not paused.
 */
#include "abc_food/effect/ParticleSystem.h"

#include <gtest/gtest.h>

#include <numbers>

#include "abc_food/ui/particleViews/SugarItem.h"
#include "log.h"
#include "runtime/testing/Harness.h"

using nlohmann::json;

namespace {

std::shared_ptr<rt::DisplayObject> sugar() { return std::make_shared<SugarItem>(); }

class Particles : public ::testing::Test {
 protected:
  // The system is put on the stage because waits and frames of the harness drive what hangs there.
  // The returned pointer keeps it alive after it has detached itself.
  std::shared_ptr<ParticleSystem> make(const json& options) {
    auto system = std::make_shared<ParticleSystem>(sugar, options);
    h.stage().addChild(system);
    return system;
  }
  rt::Harness h;
};

// Fixes the arguments these tests do not vary, so that each test names just the angle, life, fade,
// bounds or scales it is about.
Particle particle(std::shared_ptr<rt::DisplayObject> view, double angle, double life, double fade,
                  Particle::Bounds bounds = {}, double s0 = 1, double s1 = 1) {
  return Particle(std::move(view), angle, 100, {0, 0}, life, 1, 1, s0, s1, fade, bounds);
}

}  // namespace

TEST_F(Particles, StartParticlesAreClampedAndTheIntervalComesFromLifeAndFade) {
  LogCapture logs;
  auto s = make({{"maxParticles", 50}, {"startParticles", 50}, {"lifespan", 1000}, {"fadeOut", 1500},
                 {"createInterval", 7}, {"sparkle", 1}});
  // The 50 requested start particles are cut to 30, which leaves 20 views for later births.
  EXPECT_EQ(s->startParticles(), 30);
  // Life and fade together last 2500 ms and are shared out among the 20 remaining views: one birth
  // each 125 ms. The given createInterval of 7 has no effect.
  EXPECT_DOUBLE_EQ(s->interval(), 2500.0 / 20);
  EXPECT_TRUE(logs.contains("WARNING:无法识别的参数 [ sparkle ]"));
  EXPECT_EQ(s->poolCount(), 50u);
  // Only the given axis of a point option replaces its default.
  auto g = make({{"gravity", {{"x", 5}}}});
  EXPECT_EQ(g->config()["gravity"], json({{"x", 5}, {"y", 40}}));
  // The cake's streams: 200 views, 30 at start, life 1000 ms: one birth every 1000 / 170 ms.
  EXPECT_NEAR(make({{"maxParticles", 200}, {"lifespan", 1000}, {"lifespanVariance", 0}})->interval(), 1000.0 / 170,
              1e-9);
}

TEST_F(Particles, ScaleRampsToItsEndOrStaysWithAnEmptyEndScale) {
  auto view = sugar();
  auto p = particle(view, 0, 1000, 0, {}, 0.5, 1.5);
  for (int i = 0; i < 10; ++i) p.tick(100);
  EXPECT_NEAR(view->scaleX(), 1.5, 1e-9);
  auto own = make({{"endScale", ""}, {"startScaleVars", 0.4}});
  own->start();
  std::vector<std::pair<rt::DisplayObject*, double>> born;
  for (int i = 0; i < own->numChildren(); ++i) {
    auto v = own->getChildAt(i);
    // Views waiting in the pool are children too but invisible, so visibility picks out the
    // particles that were born.
    if (v->visible()) born.emplace_back(v.get(), v->scaleX());
  }
  ASSERT_EQ(born.size(), 30u);
  h.wait(1000);
  for (auto& [v, scale] : born) EXPECT_NEAR(v->scaleX(), scale, 1e-9);
}

TEST(ParticleRules, ABoundEndsAParticleOnlyWhileItMovesPastIt) {
  // The fourth bound is the lower edge. Both views start at y 900, already beyond 890, and y grows
  // downwards, so just the one moving down has to end.
  Particle::Bounds below{std::nullopt, std::nullopt, std::nullopt, 890.0};
  auto down = sugar(), up = sugar();
  down->setY(900);
  up->setY(900);
  auto falling = particle(down, std::numbers::pi / 2, 1000, 0, below);
  auto rising = particle(up, -std::numbers::pi / 2, 1000, 0, below);
  falling.tick(16);
  rising.tick(16);
  EXPECT_TRUE(falling.isOver());
  EXPECT_FALSE(rising.isOver());
}

TEST(ParticleRules, AFadeFollowsTheLifeFromOneToZero) {
  auto view = sugar();
  auto p = particle(view, 0, 1000, 1500);
  p.tick(1000);
  EXPECT_NEAR(view->alpha(), 1, 1e-9);
  // Half of the 1500 ms fade has passed, which gives an alpha of 1 - 750 / 1500 = 0.5.
  p.tick(750);
  EXPECT_NEAR(view->alpha(), 0.5, 1e-9);
  EXPECT_FALSE(p.isOver());
  p.tick(750);
  // At exactly 2500 ms the particle is invisible but not yet over; it ends with the first tick
  // beyond that time.
  EXPECT_FALSE(p.isOver());
  EXPECT_NEAR(view->alpha(), 0, 1e-9);
  p.tick(16);
  EXPECT_TRUE(p.isOver());
}

TEST_F(Particles, APauseLongerThanALifeThenResumeBearsTheStartParticlesAtOnce) {
  auto s = make({{"lifespan", 500}, {"lifespanVariance", 0}});
  s->start();
  s->pause(true);
  // Particles keep ageing during a pause while none are born, so after twice the lifespan the
  // system is empty, but it must not take that for its end.
  h.wait(1000);
  EXPECT_EQ(s->liveCount(), 0u);
  EXPECT_FALSE(s->detached());
  s->pause(false);
  h.frames(1);
  EXPECT_EQ(s->liveCount(), 30u);
}

TEST_F(Particles, StopWhilePausedDrainsButDetachesOnlyAfterThePauseEnds) {
  auto s = make({{"lifespan", 500}, {"lifespanVariance", 0}});
  s->start();
  s->pause(true);
  s->stop();
  // The pause holds back the detaching, not the ageing: the system is empty here and still on the
  // stage.
  h.wait(1000);
  EXPECT_EQ(s->liveCount(), 0u);
  EXPECT_FALSE(s->detached());
  s->pause(false);
  h.frames(1);
  EXPECT_TRUE(s->detached());
  EXPECT_EQ(s->parent(), nullptr);
  EXPECT_EQ(s->numChildren(), 0);
  s->stop(true);  // already detached: nothing
  EXPECT_TRUE(s->detached());
}

TEST_F(Particles, ADurationEndsBirthsAndTheSystemDetachesWithItsLastParticle) {
  auto s = make({{"lifespan", 1000}, {"lifespanVariance", 0}, {"fadeOut", 0}});
  s->start(2000);
  h.wait(2100);
  EXPECT_FALSE(s->detached());
  // A view is either live or in the pool, so both counts must add up to the total of 50 even after
  // births have ended.
  std::size_t afterEnd = s->liveCount() + s->poolCount();
  EXPECT_EQ(afterEnd, 50u);  // the pool never runs dry
  // The last births came at about 2000 ms and live for 1000 ms, so at 3300 ms none can be left.
  h.wait(1200);
  EXPECT_TRUE(s->detached());
}
