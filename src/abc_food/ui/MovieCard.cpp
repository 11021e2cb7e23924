#include "abc_food/ui/MovieCard.h"

#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/events/Event.h"
#include "runtime/video/VideoBackend.h"

namespace {
std::weak_ptr<MovieCard>& registered() {
  static std::weak_ptr<MovieCard> card;
  return card;
}
}  // namespace

std::shared_ptr<MovieCard> MovieCard::getInstance() {
  if (auto card = registered().lock()) return card;
  static auto detached = std::make_shared<MovieCard>();
  return detached;
}

void MovieCard::registerClass() {
  rt::ClassRegistry::instance().addOnce<MovieCard>(CLASS);
}

MovieCard::MovieCard() {
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&MovieCard::onAdded, this));
  addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&MovieCard::onRemoved, this));
}

MovieCard::~MovieCard() {
  if (stream_) stream_->close();
}

void MovieCard::onAdded() {
  // The card registers itself once something owns it (the constructor runs before any shared_ptr does).
  registered() = std::static_pointer_cast<MovieCard>(shared_from_this());
  if (numChildren() > 0) return;
  video_ = std::make_shared<rt::Video>(WIDTH, HEIGHT);
  addChild(video_);
  rt::Videos::connect(rt::slot(&MovieCard::onConnected, this));
  maskShape_ = std::make_shared<rt::Shape>();
  maskShape_->graphics().beginFill(0x000000);
  maskShape_->graphics().drawRoundRect(0, 0, WIDTH, HEIGHT, CORNER, CORNER);
  maskShape_->graphics().endFill();
  addChild(maskShape_);
  video_->setMask(maskShape_);
}

void MovieCard::onConnected() {
  if (!stage() || !video_ || stream_) return;
  stream_ = rt::Videos::backend().createStream();
  stream_->setVolume(0);
  stream_->setListener(rt::slot(&MovieCard::onNotice, this));
  stream_->attach(video_);
  stream_->play(PREVIEW);
}

void MovieCard::onNotice(const rt::VideoNotice& n) {
  using K = rt::VideoNotice::Kind;
  if (n.kind == K::End && stream_) stream_->play(PREVIEW);
  if (n.kind == K::Error) log(this, "cannot play", PREVIEW, n.message);
}

void MovieCard::playMovie() {
  if (stream_) stream_->resume();
}

void MovieCard::pauseMovie() {
  if (stream_) stream_->pause();
}

void MovieCard::onRemoved() {
  if (stream_) {
    stream_->pause();
    stream_->detach();
    stream_->close();
    stream_.reset();
  }
  removeChildren();
  video_.reset();
  maskShape_.reset();
}
