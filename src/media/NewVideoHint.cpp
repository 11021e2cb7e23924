/*
 * Builds a notice from the art it is given and puts it on or off the display list on demand.
 * init() has to come first: without art there is no wrapper, and the other calls do nothing.
 * layout() keeps the scale that show() later grows the art to.
 */
#include "media/NewVideoHint.h"

#include "controller/MoviesController.h"
#include "media/MovieLanguage.h"
#include "runtime/anim/Tween.h"

namespace {
constexpr double kDesignW = 1920;
}

std::shared_ptr<NewVideoHint> NewVideoHint::getInstance() {
  static auto instance = std::make_shared<NewVideoHint>();
  return instance;
}

void NewVideoHint::init(std::shared_ptr<rt::MovieClip> art, std::shared_ptr<rt::DisplayContainer> container) {
  art_ = std::move(art);
  container_ = container;
  if (!art_) return;
  if (auto txt = art_->getChild<rt::MovieClip>("txt")) txt->gotoAndStop(MovieLanguage::frame());
  if (auto b = art_->getChildByName("btnVideo")) b->addEventListener(rt::PointerEvent::CLICK, rt::slot(&NewVideoHint::onVideo, this));
  if (auto b = art_->getChildByName("btnClose")) b->addEventListener(rt::PointerEvent::CLICK, rt::slot(&NewVideoHint::hide, this));
  wrapper_ = std::make_shared<rt::DisplayContainer>();
  wrapper_->setName("NewVideoHint");
  dim_ = std::make_shared<rt::Shape>();
  wrapper_->addChild(dim_);
  wrapper_->addChild(art_);
}

void NewVideoHint::layout(double w, double h) {
  if (!art_) return;
  // Only the width sets the scale: a stage 1440 wide gives 0.75, whatever its height.
  scale_ = w / kDesignW;
  art_->setScale(scale_);
  art_->setPosition(w / 2, h / 2);
  dim_->graphics().clear();
  dim_->graphics().beginFill(DIM, DIM_ALPHA);
  dim_->graphics().drawRect(0, 0, w, h);
  dim_->graphics().endFill();
}

void NewVideoHint::show() {
  auto container = container_.lock();
  if (!container || !wrapper_) return;
  container->addChild(wrapper_);
  // Starts at nothing so the tween has the whole size to grow through; scale_ stays 1 until a
  // layout() has run.
  art_->setScale(0);
  rt::Tween::to(art_, POP_MS, {{"scaleX", scale_}, {"scaleY", scale_}}, {.ease = rt::Ease::backOut(POP_OVERSHOOT)});
}

void NewVideoHint::hide() {
  // A second hide() finds no parent and does nothing.
  if (shown()) wrapper_->parent()->removeChild(wrapper_);
}

void NewVideoHint::onVideo() {
  hide();
  MoviesController::getInstance().show();
}
