/*
 * Drives a tracing game in two phases split by onOutlineClosed(). Before it the path tracer owns
 * all input; after it the tracer is shut down and presses on the animal and the music button are
 * heard instead. The button's current frame doubles as the lock that lets one reading run at a
 * time, and the end of each reading decides whether to read again or give the prize.
 */
#include "abc_animals/subgames/line/LineAnimalGame.h"

#include <algorithm>

#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/sound/SoundCtrller.h"
#include "subgames/SpokenWord.h"
#include "ui/WinPage.h"
#include "vo/GameData.h"
#include "vo/GameIndexVo.h"

namespace {

constexpr const char* kOutline = "outline";

}  // namespace

LineAnimalGame::LineAnimalGame(std::shared_ptr<rt::MovieClip> view, Settings settings)
    : SubGame(std::move(view)), settings_(std::move(settings)), tracer_(settings_.style) {}

LineAnimalGame::~LineAnimalGame() = default;

void LineAnimalGame::init() {
  std::deque<LineVo> segments = OutlinePath::build(settings_.path, settings_.samples, settings_.word);
  // Counted before the queue is moved into the tracer, which leaves nothing here to count.
  built_ = segments.size();
  tracer_.setPath(std::move(segments));
  std::vector<std::string> sounds = {SpokenWord::id(settings_.word), settings_.speech, FX_LINE_COMPLETE};
  if (!settings_.animalSound.empty()) sounds.push_back(settings_.animalSound);
  cleanup_.sounds(sounds);
  if (!view) return;
  content_ = view->child<rt::MovieClip>("content");
  if (!content_) return;
  animal_ = content_->child<rt::MovieClip>("view");
  arrow_ = content_->child<rt::MovieClip>("arrow");
  musicBtn_ = content_->child<rt::MovieClip>("musicBtn");
  if (musicBtn_) {
    musicBtn_->setVisible(false);
    musicBtn_->gotoAndStop(kIdleLook);
  }
  if (animal_) animal_->gotoAndStop(kTracingFrame);
  tracer_.setArrow(arrow_);
  tracer_.placeArrow();
  layer_ = std::make_shared<rt::Shape>();
  layer_->setName("shape");
  layer_->setMouseEnabled(false);
  // The index is capped at the number of children, so content with a single child gets the layer
  // at 1 instead of an index out of range.
  content_->addChildAt(layer_, std::min(kLayerIndex, content_->numChildren()));
  tracer_.setLayer(layer_);
  if (arrow_) {
    if (auto outline = arrow_->getChildByName(kOutline)) outline->setVisible(false);
  }
}

void LineAnimalGame::onStart() {
  if (isDestroyed) return;
  isComplete_ = false;
  tracer_.listenArrow(true);
  tracer_.startPainting(rt::slot(&LineAnimalGame::onOutlineClosed, this));
  OperatorHint::getInstance().start();
}

void LineAnimalGame::onOutlineClosed() {
  if (isDestroyed || closed_) return;
  // Set before anything else happens, so a second report from the tracer cannot repeat the daily
  // task, the sounds or the listeners.
  closed_ = true;
  OperatorHint::getInstance().stop();
  if (settings_.dailyTask) DailyTaskController::getInstance().checkTask(settings_.dailyTask);
  tracer_.listenArrow(false);
  tracer_.releaseFinger();
  tracer_.stopPainting();
  if (arrow_) arrow_->setVisible(false);
  playAnimation();
  if (animal_) cleanup_.listen(*animal_, rt::PointerEvent::MOUSE_DOWN, rt::slot(&LineAnimalGame::onAnimalDown, this));
  if (musicBtn_) {
    musicBtn_->setVisible(true);
    cleanup_.listen(*musicBtn_, rt::PointerEvent::CLICK, rt::slot(&LineAnimalGame::onMusicBtnClick, this));
  }
  if (layer_) {
    layer_->graphics().clear();
    if (auto* parent = layer_->parent()) parent->removeChild(layer_.get());
  }
  SoundCtrller::getInstance().showFxNow(FX_LINE_COMPLETE);
  // The count includes the reading about to start, so it has to be set before readWord().
  readCount_ = 1;
  readWord(settings_.speech);
}

void LineAnimalGame::playAnimation() {
  if (!animal_) return;
  steps_.addState(animal_, kAnimationFrame, rt::slot(&LineAnimalGame::onAnimationEnd, this));
}

void LineAnimalGame::onAnimationEnd() {
  if (isDestroyed || !animal_) return;
  animal_->gotoAndStop(kStandingFrame);
}

void LineAnimalGame::onAnimalDown(rt::PointerEvent&) {
  // The animation frame itself shows that a run is in progress. onAnimationEnd() moves the animal
  // to the standing frame, which makes it pressable again.
  if (isDestroyed || !animal_ || animal_->currentFrame() == kAnimationFrame) return;
  playAnimation();
  if (!settings_.animalSound.empty()) SoundCtrller::getInstance().showFxNow(settings_.animalSound);
}

void LineAnimalGame::onMusicBtnClick(rt::PointerEvent&) {
  if (isDestroyed) return;
  readWord(SpokenWord::id(settings_.word));
}

void LineAnimalGame::readWord(const std::string& id) {
  // A request made while the button shows the speaking look is dropped, not queued.
  if (!musicBtn_ || musicBtn_->currentFrame() != kIdleLook) return;
  musicBtn_->gotoAndStop(kSpeakingLook);
  SoundCtrller::getInstance().showFxNow(id, 1, rt::slot(&LineAnimalGame::onReadComplete, this));
}

void LineAnimalGame::onReadComplete() {
  if (isDestroyed || !musicBtn_) return;
  // The idle look has to return first, or the readWord() below would refuse the second reading.
  musicBtn_->gotoAndStop(kIdleLook);
  // The first end finds readCount_ at 1, raises it to 2 and reads again; the second finds 2 and
  // gives the prize. Later taps on the button also end here with 2, and isComplete_ keeps them
  // from giving it again.
  if (readCount_ > 0 && readCount_ < kReadings) {
    ++readCount_;
    readWord(settings_.speech);
  } else if (!isComplete_) {
    givePrize();
  }
}

void LineAnimalGame::givePrize() {
  isComplete_ = true;
  GameData::unlockWord = settings_.word;
  if (auto win = WinPage::getInstance()) win->show();
  GameIndexVo::getInstance().addGameCount();
}

void LineAnimalGame::destroy() {
  // The tracer, the steps and the listeners are released before the base class tears down its
  // part, so none of them can call into a half-closed game.
  tracer_.stop();
  steps_.clear();
  cleanup_.close();
  SubGame::destroy();
}
