/*
 * Runs one preview stream behind a rounded video object, driven by stage events, stream notices
 * and outside calls. The path is onAdded(), onConnected(), openStream(), then onNotice(); rest()
 * and onRemoved() break it off through closeStream(). The callbacks read stream_ and resting_ to
 * decide whether they still apply.
 */
#include "abc_food/ui/MovieCard.h"

#include "log.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/events/Event.h"
#include "runtime/video/VideoBackend.h"

namespace {
// Weak, so this record keeps no card alive: once its owners drop it, lock() fails and
// getInstance() falls back to the detached card.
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
  // Must exist before connect() is called, since onConnected() gives up without it.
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
  if (!stage() || !video_ || stream_ || resting_) return;
  openStream(0);
}

void MovieCard::openStream(double from) {
  stream_ = rt::Videos::backend().createStream();
  stream_->setVolume(0);
  stream_->setListener(rt::slot(&MovieCard::onNotice, this));
  // Set before play(), because onNotice() acts on it: with from = 12.5, MetaData seeks to 12.5,
  // then SeekDone clears it and attaches the video. With 0 the video is attached here and neither
  // notice does anything.
  seekTo_ = from;
  if (from <= 0) stream_->attach(video_);
  stream_->play(PREVIEW);
}

void MovieCard::closeStream() {
  if (!stream_) return;
  stream_->pause();
  stream_->detach();
  stream_->close();
  stream_.reset();
  seekTo_ = 0;
}

void MovieCard::onNotice(const rt::VideoNotice& n) {
  using K = rt::VideoNotice::Kind;
  if (!stream_) return;
  if (n.kind == K::MetaData && seekTo_ > 0) stream_->seek(seekTo_);
  if (n.kind == K::SeekDone && seekTo_ > 0) {
    seekTo_ = 0;
    stream_->attach(video_);
  }
  // The loop restarts from the beginning, so a seek still pending is dropped.
  if (n.kind == K::End) {
    seekTo_ = 0;
    stream_->attach(video_);
    stream_->play(PREVIEW);
  }
  if (n.kind == K::Error) log(this, "cannot play", PREVIEW, n.message);
}

void MovieCard::playMovie() {
  if (resting_) {
    resting_ = false;
    openStream(restAt_);
    return;
  }
  if (stream_) stream_->resume();
}

void MovieCard::pauseMovie() {
  if (resting_) restPaused_ = true;
  if (stream_) stream_->pause();
}

void MovieCard::rest() {
  if (resting_ || !stream_) return;
  // A stream still on its way to the kept position has not moved from it.
  restAt_ = seekTo_ > 0 ? seekTo_ : stream_->time();
  // Read, like the position, before closeStream(), which clears seekTo_ and drops the stream.
  restPaused_ = stream_->paused();
  closeStream();
  resting_ = true;
}

void MovieCard::wake() {
  if (!resting_ || restPaused_) return;
  resting_ = false;
  openStream(restAt_);
}

void MovieCard::onRemoved() {
  closeStream();
  resting_ = false;
  // The empty child list is what lets the next onAdded() build the card again.
  removeChildren();
  video_.reset();
  maskShape_.reset();
}
