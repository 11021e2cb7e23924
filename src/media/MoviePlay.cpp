/*
 * Runs the playing screen: it holds the video player and the thumbnail strip and ties their events
 * together. init must come before layout and show, as it makes the objects they use. A film starts
 * in play, reached from show, from a tapped thumbnail or from the end of the film before. show
 * turns the video mute on and onBack turns it off, so the two belong together. Film ids count from
 * 1, curIndex_ and the controller's records from 0.
 */
#include "media/MoviePlay.h"

#include "controller/MoviesController.h"
#include "controller/sound/SoundCtrller.h"
#include "media/MovieLanguage.h"
#include "media/MovieList.h"
#include "media/ThumbEvent.h"
#include "runtime/display/Stage.h"
#include "vo/GameData.h"

namespace {
constexpr double kDesignW = 1920, kDesignH = 1080;
constexpr double kBackAt = 98;
constexpr double kPadBelow = 350, kPadPlayerH = 820, kPlayerW = 1370, kPadTop = 25;
constexpr double kPhoneX = 52, kPhoneY = 201;
}  // namespace

std::shared_ptr<MoviePlay> MoviePlay::getInstance() {
  static auto instance = std::make_shared<MoviePlay>();
  return instance;
}

void MoviePlay::init(std::shared_ptr<rt::MovieClip> art, std::shared_ptr<rt::DisplayContainer> container) {
  art_ = std::move(art);
  container_ = container;
  lang_ = MovieLanguage::key();
  curIndex_ = 0;
  if (!art_) return;
  bg_ = art_->getChildByName("bg");
  btnBack_ = art_->getChildByName("btnBack");
  // Stays empty until layout draws it, so the background's visible area depends on layout having
  // run.
  maskShape_ = std::make_shared<rt::Shape>();
  art_->addChild(maskShape_);
  if (bg_) bg_->setMask(maskShape_);
  if (btnBack_) btnBack_->addEventListener(rt::PointerEvent::CLICK, rt::slot(&MoviePlay::onBack, this));
  vplayer_ = std::make_shared<VPlayerAndroid>(art_->getChild<rt::MovieClip>("vplayer"));
  vplayer_->addEventListener(VPlayer::CTRL_BAR_SHOW, rt::slot(&MoviePlay::onBarShow, this));
  vplayer_->addEventListener(VPlayer::CTRL_BAR_HIDE, rt::slot(&MoviePlay::onBarHide, this));
  vplayer_->addEventListener(VPlayer::FULL_SCREEN, rt::slot(&MoviePlay::onFullScreen, this));
  vplayer_->addEventListener(VPlayer::NORMAL_SCREEN, rt::slot(&MoviePlay::onNormalScreen, this));
  vplayer_->addEventListener(VPlayer::COMPLETE, rt::slot(&MoviePlay::onComplete, this));
  thumbsList_ = std::make_shared<ThumbsList>(art_->getChild<rt::MovieClip>("movieList"));
  thumbsList_->addEventListener(ThumbEvent::THUMB_CLICKED, rt::slot(&MoviePlay::onThumb, this));
}

void MoviePlay::layout(double w, double h) {
  if (!art_) return;
  isPad_ = w / h < PAD_RATIO;
  const double s = w / kDesignW;
  // Scaled by width, then centred in height: at 1920 by 1200 the scale is 1 and y is (1200 - 1080)
  // / 2 = 60, and on a flatter screen y is negative.
  if (bg_) bg_->setScale(s), bg_->setY((h - kDesignH * s) / 2);
  if (btnBack_) btnBack_->setScale(s), btnBack_->setPosition(kBackAt * s, kBackAt * s);
  thumbsList_->layout(w, h, s, isPad_);
  auto view = vplayer_->view();
  if (!view) return;
  double v;
  if (isPad_) {
    // Here the height decides the size, after kPadBelow is kept free under the player. At 1920 by
    // 1440, v = (1440 - 350) / 820 = 1.33, and the player is centred across with about 49 on each
    // side.
    v = (h - kPadBelow * s) / kPadPlayerH;
    view->setPosition((w - kPlayerW * v) / 2, kPadTop * v);
  } else {
    v = s;
    view->setPosition(kPhoneX * s, (h - kDesignH * s) / 2 + kPhoneY * s);
  }
  view->setScale(v);
  vplayer_->layout(v);
  // Read after the view is placed and the player laid out, since both decide where the video lies.
  const rt::Rect r = vplayer_->videoRect();
  auto& g = maskShape_->graphics();
  // Four bands, left, above, right and below, cover all but the video's rectangle, so the
  // background isn't drawn over the video. Clearing first drops the bands of an earlier size.
  g.clear();
  g.beginFill(0x000000);
  g.drawRect(0, 0, r.x, h);
  g.drawRect(r.x, 0, w - r.x, r.y);
  g.drawRect(r.right(), r.y, w - r.right(), h);
  g.drawRect(r.x, r.bottom(), r.width, h - r.bottom());
  g.endFill();
}

void MoviePlay::show(int movieId) {
  SoundCtrller::getInstance().videoMute(true);
  listenActivation(true);
  if (auto c = container_.lock(); c && art_) c->addChild(art_);
  play(movieId);
}

void MoviePlay::play(int movieId) {
  auto record = MoviesController::getInstance().getMovieConfig(movieId - 1);
  // Leaves before curIndex_ changes, so an unknown id keeps the present film and its place in the
  // list.
  if (record.is_null() || !vplayer_) return;
  curIndex_ = movieId - 1;
  vplayer_->playVideo(record[lang_].value("movie", ""));
  thumbsList_->setPlayed(movieId);
}

void MoviePlay::onComplete() {
  // The next index is curIndex_ + 1, and its id one more: after index 3 (film 4) comes play(5).
  // After the last film nothing starts.
  if (curIndex_ < MoviesController::getInstance().getMoviesCount() - 1) play(curIndex_ + 2);
}

void MoviePlay::onFullScreen() {
  thumbsList_->hide();
  if (bg_) bg_->setVisible(false);
}

void MoviePlay::onNormalScreen() {
  thumbsList_->show();
  if (bg_) bg_->setVisible(true);
}

void MoviePlay::onBarShow() {
  // Only the pad layout ties the back button to the control bar.
  if (isPad_ && btnBack_) btnBack_->setVisible(true);
}

void MoviePlay::onBarHide() {
  if (isPad_ && btnBack_) btnBack_->setVisible(false);
}

void MoviePlay::onThumb(ThumbEvent& e) { play(e.thumbId); }

void MoviePlay::onBack() {
  vplayer_->destroy();
  SoundCtrller::getInstance().videoMute(false);
  if (art_ && art_->parent()) art_->parent()->removeChild(art_);
  // Ends what show began, so that the stage's activation events no longer reach the player once
  // this screen is gone.
  listenActivation(false);
  MovieList::getInstance()->show();
}

void MoviePlay::onActivate() { vplayer_->onActive(true); }
void MoviePlay::onDeactivate() { vplayer_->onActive(false); }

void MoviePlay::listenActivation(bool on) {
  // Uses the stage remembered from the last call, as GameData::stage may be another by now.
  // Removing first means that a second show without onBack doesn't listen twice.
  if (auto old = activationStage_.lock()) {
    old->removeEventListener(rt::Event::ACTIVATE, rt::slot(&MoviePlay::onActivate, this));
    old->removeEventListener(rt::Event::DEACTIVATE, rt::slot(&MoviePlay::onDeactivate, this));
  }
  activationStage_.reset();
  auto stage = GameData::stage;
  if (!on || !stage) return;
  activationStage_ = stage;
  stage->addEventListener(rt::Event::ACTIVATE, rt::slot(&MoviePlay::onActivate, this));
  stage->addEventListener(rt::Event::DEACTIVATE, rt::slot(&MoviePlay::onDeactivate, this));
}
