/*
 * Integrates one particle step by step: the constructor turns angle and ramps into rates, and
 * tick() applies them until life and fade are spent.
 */
#include "abc_food/effect/Particle.h"

#include <cmath>

Particle::Particle(std::shared_ptr<rt::DisplayObject> view, double angle, double speed, rt::Point gravity,
                   double life, double startAlpha, double endAlpha, double startScale, double endScale,
                   double fadeOut, Bounds bounds)
    : view(std::move(view)),
      vx_(speed * std::cos(angle)),
      vy_(speed * std::sin(angle)),
      ax_(gravity.x),
      ay_(gravity.y),
      life_(std::max(0.0, std::floor(life))),
      alpha_(startAlpha),
      alphaRate_(life_ > 0 ? (endAlpha - startAlpha) / life_ : 0),
      scale_(startScale),
      scaleRate_(life_ > 0 ? (endScale - startScale) / life_ : 0),
      fadeOut_(fadeOut),
      fadeLeft_(fadeOut),
      bounds_(bounds) {
  // The parameter was moved from, so the member must be named explicitly.
  if (this->view) {
    this->view->setScaleX(scale_);
    this->view->setScaleY(scale_);
    this->view->setAlpha(alpha_);
  }
}

void Particle::tick(double dt) {
  if (over_ || !view) return;
  if (lived_ < life_) {
    double s = dt / 1000;
    lived_ += dt;
    scale_ += scaleRate_ * dt;
    alpha_ += alphaRate_ * dt;
    view->setPosition(view->x() + vx_ * s, view->y() + vy_ * s);
    view->setScaleX(scale_);
    view->setScaleY(scale_);
    view->setAlpha(alpha_);
    vx_ += ax_ * s;
    vy_ += ay_ * s;
    double x = view->x(), y = view->y();
    // Speed counts too: with minY 0, a particle at y -5 ends when rising but lives on when falling
    // back.
    if ((bounds_.minX && x < *bounds_.minX && vx_ < 0) || (bounds_.maxX && x > *bounds_.maxX && vx_ > 0) ||
        (bounds_.minY && y < *bounds_.minY && vy_ < 0) || (bounds_.maxY && y > *bounds_.maxY && vy_ > 0))
      over_ = true;
  } else if (fadeLeft_ > 0) {
    fadeLeft_ -= dt;
    // With fadeOut 500, a first 100 ms step gives 400 / 500 = 0.8.
    view->setAlpha(std::max(0.0, fadeLeft_) / fadeOut_);
  } else {
    over_ = true;
  }
}
