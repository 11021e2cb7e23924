/*
 * Plays the cartoon on the stage's video plane and keeps the page around it in step. show() sets
 * up the page and reaches playFromStart() directly or, the first time, through onConnected();
 * onClose() undoes what show() changed but keeps the stream and the bar for the next show. While
 * shown, two loops run: checkProgress() on each frame moves the bar's thumb, and checkActive() on
 * the ticker hides the bar. Commands come back from the bar as events to handlePBEvent().
 */
#include "abc_food/ui/MoviePlayer.h"

#include <algorithm>

#include "LogApp.h"
#include "MainApp.h"
#include "MouseTouch.h"
#include "abc_food/ui/ProgressBar.h"
#include "controller/DailyTaskController.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "events/ExEvent.h"
#include "log.h"
#include "runtime/anim/Tween.h"
#include "runtime/app/Clock.h"
#include "runtime/assets/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/video/VideoBackend.h"

namespace {
constexpr const char* kAnalyticsEvent = "看动画片";
constexpr uint32_t kTouchFill = 0x000000;
constexpr double kTouchAlpha = 0.01;
}  // namespace

std::shared_ptr<MoviePlayer> MoviePlayer::getInstance() {
  static auto instance = std::make_shared<MoviePlayer>();
  return instance;
}

MoviePlayer::MoviePlayer() {
  setName("MoviePlayer");
  MouseTouch::addEventListener(*this, rt::PointerEvent::MOUSE_DOWN, rt::slot(&MoviePlayer::onDown, this));
}

void MoviePlayer::show() {
  LogApp::getInstance().logEvent(kAnalyticsEvent);
  SoundCtrller::getInstance().changeBgMulti(0);
  setVisible(true);
  isPlaying_ = true;
  isDraging_ = false;
  dispatchEvent(rt::Event(MainApp::POPUP_SHOWED, true));
  // Each hidden layer is kept with the visibility it had, so onClose() does not reveal one that
  // was hidden already. This needs an onClose() between two shows: a second pass would record the
  // layers as hidden.
  dict_.clear();
  if (auto shell = parent()) {
    for (auto& layer : shell->children()) {
      if (layer.get() == this || layer->name() == MainApp::BACK_BUTTON_NAME) continue;
      dict_.emplace_back(layer, layer->visible());
      layer->setVisible(false);
    }
  }
  if (!playBar_) {
    const auto& fit = ScreenSolution::getInstance();
    // An almost transparent sheet over the whole page, so that a press beside the bar still lands
    // on a child of this page and reaches onDown(). It is added first and so lies under the bar.
    touchShape_ = std::make_shared<rt::Shape>();
    touchShape_->graphics().beginFill(kTouchFill, kTouchAlpha);
    touchShape_->graphics().drawRect(0, 0, fit.curW, fit.curH);
    touchShape_->graphics().endFill();
    addChild(touchShape_);
    playBar_ = rt::ClassRegistry::instance().create<ProgressBar>(ProgressBar::CLASS);
    // Without the registered symbol a bare bar stands in; it has no parts, and ProgressBar checks
    // for each one.
    if (!playBar_) playBar_ = std::make_shared<ProgressBar>();
    addChild(playBar_);
    playBar_->addEventListener(ProgressBar::EVENT_PB, rt::slot(&MoviePlayer::handlePBEvent, this));
  }
  playBar_->show();
  if (stream_) {
    playFromStart();
  } else if (!connecting_) {
    // Stays set, so a second show before the connection is ready does not connect again;
    // onConnected() then finds the page visible and starts the cartoon.
    connecting_ = true;
    rt::Videos::connect(rt::slot(&MoviePlayer::onConnected, this));
  }
  startProgress(true);
  isPBarShow_ = true;
  showY_ = 0;
  // The bar hides by moving down its own scaled height: at scale 0.5 that is 157 * 0.5 = 78.5.
  hideY_ = ProgressBar::BAR_HEIGHT * ScreenSolution::getInstance().scale;
  rt::Tween::killTweensOf(playBar_);
  playBar_->setY(showY_);
  Ticker::getInstance().addListener(rt::slot(&MoviePlayer::checkActive, this));
  // Counts as a press, so the bar gets its full time before it hides.
  stamp_ = rt::Clock::current().now();
}

void MoviePlayer::onConnected() {
  stream_ = rt::Videos::backend().createStream();
  stream_->setVolume(1);
  stream_->setListener(rt::slot(&MoviePlayer::onNotice, this));
  // The page may have been closed while connecting; the stream is then kept idle until the next
  // show().
  if (visible()) playFromStart();
}

void MoviePlayer::takePlane() {
  auto* s = stage();
  if (!s || !stream_) return;
  const double w = s->stageWidth(), h = s->stageHeight();
  // The smaller ratio fits the design area into the stage. On 1920 x 1080 the scale is 1 and the
  // viewport starts at (-215, -180), so the canvas hangs over on all sides; on 1024 x 768 it is
  // 0.533, giving about 1253 x 768 at (-115, 0).
  const double scale = std::min(w / DESIGN_W, h / DESIGN_H);
  s->videoPlane()->setViewport({(w - CANVAS_W * scale) / 2, (h - CANVAS_H * scale) / 2, CANVAS_W * scale,
                                CANVAS_H * scale});
  stream_->attach(s->videoPlane());
}

void MoviePlayer::playFromStart() {
  if (!stream_) return;
  takePlane();
  stream_->play(VIDEO);
}

void MoviePlayer::onNotice(const rt::VideoNotice& n) {
  using K = rt::VideoNotice::Kind;
  switch (n.kind) {
    case K::End:
      if (visible()) playFromStart();
      break;
    case K::MetaData:
      // A notice without a usable length keeps the one known before. Until a positive one has
      // come, checkProgress() does nothing.
      duration_ = n.meta.duration > 0 ? n.meta.duration : duration_;
      if (visible()) startProgress(true);
      break;
    case K::Error:
      log(this, "cannot play", VIDEO, n.message);
      break;
    default:
      log(this, "play status", rt::VideoNotice::name(n.kind));
      break;
  }
}

void MoviePlayer::startProgress(bool on) {
  // Makes repeated calls harmless: show() and each MetaData notice both ask for the loop, yet the
  // frame listener is added once.
  if (on == progressRunning_) return;
  progressRunning_ = on;
  if (on) addEventListener(rt::Event::ENTER_FRAME, rt::slot(&MoviePlayer::checkProgress, this));
  else removeEventListener(rt::Event::ENTER_FRAME, rt::slot(&MoviePlayer::checkProgress, this));
}

void MoviePlayer::checkProgress() {
  // During a drag the thumb belongs to the touch, so the stream's time is not written to the bar.
  if (isDraging_ || duration_ <= 0 || !stream_) return;
  const double at = stream_->time();
  if (at > TASK_AFTER_S) DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_WATCH_MOVIE);
  if (playBar_) playBar_->setProgress(at / duration_);
}

void MoviePlayer::checkActive() {
  // A press at 1000 ms lets the bar hide at the first tick after 4000 ms.
  if (!isPBarShow_ || rt::Clock::current().now() - stamp_ <= BAR_HIDE_MS) return;
  slideBar(false);
}

void MoviePlayer::onDown() {
  stamp_ = rt::Clock::current().now();
  if (!isPBarShow_) slideBar(true);
}

void MoviePlayer::slideBar(bool up) {
  // Changes as the slide begins, so a press while the bar is still moving down already brings it
  // back. The running tween is killed first, or two would pull y in opposite directions.
  isPBarShow_ = up;
  if (!playBar_) return;
  rt::Tween::killTweensOf(playBar_);
  rt::Tween::to(playBar_, BAR_TWEEN_MS, {{"y", up ? showY_ : hideY_}});
}

// isPlaying_ holds what the button asks for, not what the stream does: DragStart pauses the stream
// but leaves the flag, so DragStop knows whether to resume. A Seek turns the fraction into
// seconds: 0.25 of a 120 s cartoon is 30.
void MoviePlayer::handlePBEvent(ExEvent& e) {
  if (!stream_) return;
  const std::string action = e._data.value("action", "");
  if (action == "Play") {
    isPlaying_ = true;
    stream_->resume();
  } else if (action == "Pause") {
    isPlaying_ = false;
    stream_->pause();
  } else if (action == "Seek") {
    stream_->seek(duration_ * e._data.value("position", 0.0));
    if (isPlaying_) stream_->resume();
  } else if (action == "DragStart") {
    isDraging_ = true;
    stream_->pause();
  } else if (action == "DragStop") {
    isDraging_ = false;
    if (isPlaying_) stream_->resume();
  }
}

void MoviePlayer::onClose() {
  setVisible(false);
  if (stream_) {
    stream_->pause();
    stream_->close();
    stream_->detach();
  }
  // The layers are held weakly, so one destroyed in the meantime is skipped.
  for (auto& [layer, wasVisible] : dict_)
    if (auto l = layer.lock()) l->setVisible(wasVisible);
  dict_.clear();
  Ticker::getInstance().removeListener(rt::slot(&MoviePlayer::checkActive, this));
  SoundCtrller::getInstance().changeBgMulti(1);
  startProgress(false);
}
