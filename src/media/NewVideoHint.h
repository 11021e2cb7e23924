#pragma once
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"

// The notice of a new episode, on the interface package's `newMovieHint` art (drawn around its origin:
// bilingual `txt`, `btnVideo`, `btnClose`) over a dim rectangle. show() adds it on top of the container and
// pops the art in (back-out easing); btnVideo closes it and opens the catalogue, btnClose only closes it.
class NewVideoHint : public rt::Object {
 public:
  static constexpr uint32_t DIM = 0x222222;
  static constexpr double DIM_ALPHA = 0.5;
  static constexpr double POP_MS = 600;
  static constexpr double POP_OVERSHOOT = 1.8;

  static std::shared_ptr<NewVideoHint> getInstance();
  void init(std::shared_ptr<rt::MovieClip> art, std::shared_ptr<rt::DisplayContainer> container);
  void layout(double w, double h);
  void show();
  void hide();
  bool shown() const { return wrapper_ && wrapper_->parent(); }

 private:
  void onVideo();
  std::shared_ptr<rt::MovieClip> art_;
  std::weak_ptr<rt::DisplayContainer> container_;
  std::shared_ptr<rt::DisplayContainer> wrapper_;
  std::shared_ptr<rt::Shape> dim_;
  double scale_ = 1;
};
