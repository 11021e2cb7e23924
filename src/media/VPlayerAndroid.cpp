/*
 * Runs one video stream and keeps the control bar, loading clip and video plane in step with it.
 * An address goes through playVideo() to the stream, and the stream's notices come back to
 * onNotice(), which moves the play status on. A frame listener, added at the first play and
 * removed by destroy(), updates the time shown and fades the idle bar. status_ holds what the user
 * wants, so pauses for a drag or an inactive app leave it alone and play can be taken up again.
 */
#include "media/VPlayerAndroid.h"

#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "runtime/display/Stage.h"
#include "runtime/video/VideoBackend.h"
#include "vo/GameData.h"

VPlayerAndroid::VPlayerAndroid(std::shared_ptr<rt::MovieClip> art) : VPlayer(std::move(art)) {
  if (!view_) return;
  loading_ = view_->child("loading");
  vpBg_ = view_->child("vpBg");
  barArt_ = view_->child<rt::MovieClip>("ctrlBar");
  showLoading(false);
  ctrlBar_ = std::make_shared<CtrlBar>(barArt_);
  ctrlBar_->vp = this;
  view_->addEventListener(rt::PointerEvent::MOUSE_DOWN, rt::slot(&VPlayerAndroid::onDown, this), true);
  view_->addEventListener(rt::PointerEvent::MOUSE_MOVE, rt::slot(&VPlayerAndroid::onMove, this));
  // The stage plane stands for the hardware plane; it is available once the art is on a stage.
  if (view_->stage()) onAdded();
  else view_->addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&VPlayerAndroid::onAdded, this));
}

VPlayerAndroid::~VPlayerAndroid() {
  if (stream_) stream_->close();
}

void VPlayerAndroid::onAdded() {
  // Several paths lead here, and the two checks make sure that only one stream is asked for.
  if (connecting_ || stream_) return;
  connecting_ = true;
  rt::Videos::connect(rt::slot(&VPlayerAndroid::initStream, this));
}

void VPlayerAndroid::initStream() {
  stream_ = rt::Videos::backend().createStream();
  stream_->setVolume(1);
  stream_->setListener(rt::slot(&VPlayerAndroid::onNotice, this));
  isReady_ = true;
  if (!waitVideo_.empty()) {
    std::string address = std::move(waitVideo_);
    waitVideo_.clear();
    _playVideo(address);
  }
}

void VPlayerAndroid::takePlane() {
  rt::Stage* stage = view_ ? view_->stage() : nullptr;
  if (!stage || !stream_) return;
  // Until layout() or full screen has given a rectangle, the plane keeps the viewport it has.
  if (videoRectKnown_) stage->videoPlane()->setViewport(videoRect_);
  stream_->attach(stage->videoPlane());
}

void VPlayerAndroid::playVideo(const std::string& address) {
  if (!isReady_) {
    waitVideo_ = address;
    // Asks for the stream again in case none was requested yet; a request under way is left as it
    // is.
    if (view_ && view_->stage()) onAdded();
    return;
  }
  _playVideo(address);
}

void VPlayerAndroid::_playVideo(const std::string& address) {
  if (status_ == STATUS_PAUSED || status_ == STATUS_PLAYING) stream_->close();  // no end from a close
  showLoading(true);
  // Must be set before play(): the first BufferFull starts the clock and the bar only from this
  // status.
  status_ = STATUS_NOT_SET;
  resetUI();
  takePlane();
  stream_->play(address);
}

void VPlayerAndroid::resetUI() {
  showBar();
  ctrlBar_->reset();
  // The time display waits for startCheck(), so the old stream's time is not shown while the new
  // one loads.
  checkTime_ = false;
  if (!ticking_ && view_) {
    ticking_ = true;
    view_->addEventListener(rt::Event::ENTER_FRAME, rt::slot(&VPlayerAndroid::doTick, this));
  }
}

void VPlayerAndroid::showBar() {
  uiStatus_ = UI_STATUS_NORMAL;
  onCtrlBarShow(true);
  lastCheck_ = rt::Clock::current().now();
  if (!barArt_) return;
  // A fade-out still running would otherwise go on pulling the bar towards alpha 0.
  rt::Tween::killTweensOf(barArt_);
  barArt_->setMouseChildren(true);
  rt::Tween::to(barArt_, BAR_FADE_MS, {{"alpha", 1}});
}

void VPlayerAndroid::onNotice(const rt::VideoNotice& n) {
  using K = rt::VideoNotice::Kind;
  switch (n.kind) {
    case K::BufferFull:
      showLoading(false);
      // A buffer that fills again later in the video, or after a pause during loading, must not
      // change the status.
      if (status_ == STATUS_NOT_SET) {
        status_ = STATUS_PLAYING;
        startCheck();
        ctrlBar_->setPlay();
      }
      break;
    case K::End:
      showLoading(false);
      stopCheck();
      // The status is settled before COMPLETE goes out, because a listener may start the next
      // video at once and a later write would spoil its status.
      status_ = STATUS_STOPPED;
      ctrlBar_->setPause();
      onPlayComplete();
      break;
    case K::SeekStart:
      showLoading(false);
      // A drag pauses the stream without touching status_, so this tells a video the user had
      // paused from one that should run on.
      if (status_ == STATUS_PAUSED) stream_->pause();
      else stream_->resume();
      break;
    case K::SeekDone:
      showLoading(true);
      break;
    case K::Paused:
      stopCheck();
      ctrlBar_->setPause();
      break;
    case K::Unpaused:
      startCheck();
      ctrlBar_->setResume();
      break;
    case K::MetaData:
      onMetaData(n.meta);
      break;
    case K::Error:
      log(this, "stream error", n.message);
      break;
  }
}

void VPlayerAndroid::onMetaData(const rt::VideoMeta& meta) {
  log(this, "duration", meta.duration, "width", meta.width, "height", meta.height);
  duration_ = meta.duration;
  // An unknown duration of 0 is not passed to the bar, and onCtrlBarDragStop() does not seek with
  // it.
  if (duration_ != 0) ctrlBar_->setDuration(duration_);
  if (meta.width != 0 && meta.height != 0) {
    // The cast avoids integer division: 1280 by 720 gives about 1.78, not 1.
    videoRatio_ = static_cast<double>(meta.width) / meta.height;
    log(this, "videoRatio", videoRatio_);
  }
}

void VPlayerAndroid::startCheck() {
  checkTime_ = checkUI_ = true;
  lastCheck_ = rt::Clock::current().now();
}

void VPlayerAndroid::stopCheck() {
  checkTime_ = checkUI_ = false;
  // A paused or ended video keeps its bar in view, since with checkUI_ off nothing fades it again.
  if (uiStatus_ == UI_STATUS_HIDE) showBar();
}

void VPlayerAndroid::doTick() {
  if (checkTime_ && stream_) ctrlBar_->setTime(stream_->time());
  if (checkUI_ && uiStatus_ == UI_STATUS_NORMAL && rt::Clock::current().now() - lastCheck_ > BAR_FADE_AFTER_MS) {
    onCtrlBarShow(false);
    // Cleared so that the fade starts once; onDown() sets it again.
    checkUI_ = false;
    uiStatus_ = UI_STATUS_HIDE;
    if (barArt_) {
      // Off as the fade begins, so buttons that are half gone no longer respond.
      barArt_->setMouseChildren(false);
      rt::Tween::killTweensOf(barArt_);
      rt::Tween::to(barArt_, BAR_FADE_MS, {{"alpha", 0}});
    }
  }
}

void VPlayerAndroid::onDown() {
  if (uiStatus_ != UI_STATUS_HIDE) return;
  checkUI_ = true;
  showBar();
}

void VPlayerAndroid::onMove() { lastCheck_ = rt::Clock::current().now(); }

// The new state follows from status_ and not from the flag. A press during loading counts as a
// pause, and BufferFull then leaves it paused.
void VPlayerAndroid::onCtrlBarPlay(bool) {
  if (!stream_) return;
  switch (status_) {
    case STATUS_PAUSED:
      status_ = STATUS_PLAYING;
      stream_->resume();
      break;
    case STATUS_STOPPED:
      status_ = STATUS_PLAYING;
      stream_->seek(0);  // the seek's start resumes it
      break;
    case STATUS_NOT_SET:
    case STATUS_PLAYING:
      status_ = STATUS_PAUSED;
      stream_->pause();
      break;
  }
}

void VPlayerAndroid::onCtrlBarDragStart() {
  if (stream_) stream_->pause();
}

void VPlayerAndroid::onCtrlBarDragStop(double fraction) {
  // A drop at 0.25 of a 200 second video seeks to 50.
  if (stream_ && duration_ > 0) stream_->seek(fraction * duration_);
}

void VPlayerAndroid::destroy() {
  if (ticking_ && view_) view_->removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&VPlayerAndroid::doTick, this));
  // Lets the next play add the frame listener again; the stream itself is kept, and takePlane()
  // attaches it once more.
  ticking_ = false;
  if (stream_) {
    stream_->close();
    stream_->detach();
  }
  status_ = STATUS_NOT_SET;
  stopCheck();
}

void VPlayerAndroid::layout(double scale) {
  if (!view_) return;
  // With the art at (100, 20) and scale 0.5 the rectangle is (122, 45), 640 by 360.
  videoRect_ = {view_->x() + VIDEO_X * scale, view_->y() + VIDEO_Y * scale, VIDEO_W * scale, VIDEO_H * scale};
  videoRectKnown_ = true;
  // The plane is shared, so its viewport is changed only while this stream is the one attached to
  // it.
  if (rt::Stage* stage = view_->stage(); stage && stream_ && stream_->target() == stage->videoPlane())
    stage->videoPlane()->setViewport(videoRect_);
}

void VPlayerAndroid::onActive(bool active) {
  if (!stream_) return;
  if (active) {
    // Time spent away does not count as idle, so the bar does not fade right on return.
    lastCheck_ = rt::Clock::current().now();
    if (status_ == STATUS_PLAYING) stream_->resume();
  } else {
    stream_->pause();
  }
}

void VPlayerAndroid::setFullScreen(bool full) {
  VPlayer::setFullScreen(full);
  if (vpBg_) vpBg_->setAlpha(full ? 0 : 1);
  rt::Stage* stage = view_ ? view_->stage() : nullptr;
  if (!view_ || !stage) return;
  const double w = stage->stageWidth(), h = stage->stageHeight(), s = w / DESIGN_W;
  if (full) {
    // Keeps the windowed layout, so leaving full screen can put everything back without a layout()
    // call.
    lastInfo_ = Layout{view_->x(), view_->y(), view_->scaleX(),
                       barArt_ ? barArt_->x() : 0, barArt_ ? barArt_->y() : 0,
                       vpBg_ ? vpBg_->width() : 0, vpBg_ ? vpBg_->height() : 0, videoRect_,
                       loading_ ? loading_->x() : 0, loading_ ? loading_->y() : 0, loading_ ? loading_->scaleX() : 1};
    double vw, vh;
    // Fits the whole video and centres it: for 16:9, a 2400 by 1080 stage gives 1920 by 1080 at x
    // 240, and 1024 by 768 gives 1024 by 576 at y 96.
    if (w / h > videoRatio_) vh = h, vw = h * videoRatio_;
    else vw = w, vh = w / videoRatio_;
    videoRect_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    view_->setScale(1);
    view_->setPosition(0, 0);
    if (vpBg_) vpBg_->setWidth(w), vpBg_->setHeight(h);
    if (barArt_) barArt_->setPosition(0, h - BAR_HEIGHT * s);
    if (loading_) {
      loading_->setScale(s);
      loading_->setPosition(videoRect_.x + videoRect_.width / 2, videoRect_.y + videoRect_.height / 2);
    }
  } else if (lastInfo_) {
    const Layout& l = *lastInfo_;
    view_->setScale(l.scale);
    view_->setPosition(l.x, l.y);
    if (barArt_) barArt_->setPosition(l.barX, l.barY);
    if (vpBg_) vpBg_->setWidth(l.bgW), vpBg_->setHeight(l.bgH);
    videoRect_ = l.videoRect;
    if (loading_) loading_->setScale(l.loadingScale), loading_->setPosition(l.loadingX, l.loadingY);
  }
  if (stream_ && stream_->target() == stage->videoPlane()) stage->videoPlane()->setViewport(videoRect_);
}

bool VPlayerAndroid::loadingShown() const { return loading_ && loading_->visible(); }

void VPlayerAndroid::showLoading(bool on) {
  if (loading_) loading_->setVisible(on);
}
