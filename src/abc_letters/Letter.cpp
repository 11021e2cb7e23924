/*
 * Takes one letter from its package through the tracing of its strokes to the finished word and
 * the neighbour cards. load() starts the package and the curtain together, and startWhenReady()
 * begins the demo when both are done. onStrokeDone() moves lineId from stroke to stroke; after the
 * last, a sound's callback leads to onLetterComplete() and showWord(), while the config's
 * DEMO_COMPLETE event leads to showPrev(). Stroke clips and masks count from 1, lineId from 0.
 * replay() starts again with the same clips, whereas close() lets them go, and both stop tweens
 * and tracer before dropping the paint layers.
 */
#include "abc_letters/Letter.h"

#include <algorithm>

#include "LogApp.h"
#include "MouseTouch.h"
#include "abc_letters/lettersConfig/LetterRefs.h"
#include "controller/DailyTaskController.h"
#include "controller/OperatorHint.h"
#include "controller/ResManager.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "events/ExEvent.h"
#include "log.h"
#include "ui/LoadingPage.h"

namespace {

constexpr const char* kPackagePrefix = "swfs/";
constexpr const char* kLogPrefix = "学字母 ";
constexpr double kPulseScale = 1.2;
constexpr double kCompleteUpMs = 200, kCompleteDownMs = 300;
constexpr double kWordUpMs = 300, kWordDownMs = 300;
constexpr int kLetters = 26;

// Makes a fully transparent rectangle over the clip's bounds, in the clip's own coordinates, so
// the gaps between its drawn parts belong to the tap area too.
std::shared_ptr<rt::DisplayObject> tapZone(const rt::DisplayContainer& clip) {
  rt::Rect b = clip.getBounds(&clip);
  auto zone = std::make_shared<rt::Shape>();
  zone->graphics().beginFill(0, 0);
  zone->graphics().drawRect(b.x, b.y, b.width, b.height);
  zone->graphics().endFill();
  return zone;
}

}  // namespace

std::shared_ptr<Letter> Letter::getInstance() {
  static std::shared_ptr<Letter> instance = std::make_shared<Letter>();
  return instance;
}

Letter::Letter() { setName("Letter"); }

// Every listener holds the receiver weakly, so nothing needs undoing here.
Letter::~Letter() = default;

std::string Letter::upper() const { return letterConfig ? letterConfig->letter : std::string(); }

// Has to be called again after each close(), which drops both cards; without them showPrev() does
// nothing.
void Letter::setPrevNext(std::shared_ptr<rt::MovieClip> prevCard, std::shared_ptr<rt::MovieClip> nextCard) {
  prev = std::move(prevCard);
  next = std::move(nextCard);
}

void Letter::load(int letterNumber) {
  if (letterNumber < 1 || letterNumber > kLetters) {
    log(*this, "no letter", letterNumber);
    return;
  }
  // waiting_ and letterConfig also catch a letter whose package failed or has not come yet. As
  // close() drops the neighbour cards, a caller should close the old letter before handing over
  // cards for the new one.
  if (view || letterConfig || waiting_) close();
  config.clear();
  shapes.clear();
  tracer_.setPath({});
  letterId_ = letterNumber;
  letterConfig = LetterRefs::create(letterNumber);
  letterConfig->addEventListener(LetterConfig::DEMO_COMPLETE, rt::slot(&Letter::onDemoComplete, this));
  letterConfig->letterId = letterNumber;
  // Letter 3 gives "c" here, the package "swfs/c" and the capital "C" for the config.
  curLetter = std::string(1, char('a' + letterNumber - 1));
  LogApp::getInstance().logEvent(kLogPrefix + curLetter);
  letterConfig->letter = std::string(1, char('A' + letterNumber - 1));
  tracer_.setStyle({kSnap, letterConfig->thickness, letterConfig->color, true});
  lineId = 0;
  // Zero means the strokes are not read yet; initUI() reads them from the clip when it sees it.
  lines = 0;

  // Both flags are cleared before either side is started, so the package and the curtain may
  // finish in any order.
  packageArrived_ = false;
  curtainDone_ = false;
  waiting_ = true;
  auto& loader = ResManager::getInstance();
  loader.addEventListener(ResEvent::FILE_LOADED, rt::slot(&Letter::onFileLoaded, this));
  loader.addEventListener(ResEvent::FILE_ERROR, rt::slot(&Letter::onFileError, this));
  auto curtain = LoadingPage::getInstance();
  curtain->show();
  loader.loadFile(kPackagePrefix + curLetter);
  curtain->addEventListener(rt::Event::COMPLETE, rt::slot(&Letter::onLoaded, this));
}

void Letter::stopWaiting() {
  auto& loader = ResManager::getInstance();
  loader.removeEventListener(ResEvent::FILE_LOADED, rt::slot(&Letter::onFileLoaded, this));
  loader.removeEventListener(ResEvent::FILE_ERROR, rt::slot(&Letter::onFileError, this));
  LoadingPage::getInstance()->removeEventListener(rt::Event::COMPLETE, rt::slot(&Letter::onLoaded, this));
  waiting_ = false;
}

// waiting_ stays true and the curtain is still listened to, but with packageArrived_ false the
// demo cannot start. The next load() or close() clears the rest.
void Letter::onFileError(ResEvent& e) {
  auto& loader = ResManager::getInstance();
  loader.removeEventListener(ResEvent::FILE_LOADED, rt::slot(&Letter::onFileLoaded, this));
  loader.removeEventListener(ResEvent::FILE_ERROR, rt::slot(&Letter::onFileError, this));
  log(*this, "the letter", curLetter, "cannot be shown:", e.error);
}

void Letter::onFileLoaded(ResEvent& e) {
  // Handlers do not look at which file has come, so they must be off before another package is
  // loaded through the same manager.
  auto& loader = ResManager::getInstance();
  loader.removeEventListener(ResEvent::FILE_LOADED, rt::slot(&Letter::onFileLoaded, this));
  loader.removeEventListener(ResEvent::FILE_ERROR, rt::slot(&Letter::onFileError, this));
  view = std::dynamic_pointer_cast<rt::MovieClip>(e.content);
  if (!view) {
    log(*this, "the package of", curLetter, "has no clip");
    return;
  }
  addChild(view);
  write = view->child<rt::MovieClip>("write");
  complete = view->child<rt::MovieClip>("complete");
  word = view->child<rt::MovieClip>("word");
  animal = view->child<rt::MovieClip>("animal");
  arrow = write ? write->child<rt::MovieClip>("arrow") : nullptr;
  if (!write || !complete || !word || !animal || !arrow) {
    log(*this, "the package of", curLetter, "lacks the letter's parts");
    // Without a view, replay(), onLetterComplete() and showPrev() return at once, so an incomplete
    // package cannot reach the tracing steps.
    removeChild(view);
    view.reset();
    return;
  }
  // Taken before anything moves the clip, since onLetterComplete() shifts and shrinks or enlarges
  // it and a replay has to put it back.
  initPos = {write->x(), write->y(), write->scaleX(), write->scaleY()};
  double writeWidth = write->width();
  // The factor that brings `write` to the width of `complete`: 300 against 600 gives 0.5. An empty
  // clip of width 0 keeps its size instead of causing a division by zero.
  scale = writeWidth > 0 ? complete->width() / writeWidth : 1;
  complete->addChild(tapZone(*complete));
  word->addChild(tapZone(*word));
  rt::Rect v = ScreenSolution::getInstance().getViewport(*view);
  double top = word->getBounds(view.get()).y;
  // Halfway between the word's upper edge and the visible bottom: 1000 and 1400 give a y of 1200.
  word->setY((top + v.bottom()) / 2);
  // initUI() places this arrow and listens to it, so the tracer must have it first.
  tracer_.setArrow(arrow);
  initUI();
  packageArrived_ = true;
  startWhenReady();
}

void Letter::onLoaded() {
  LoadingPage::getInstance()->removeEventListener(rt::Event::COMPLETE, rt::slot(&Letter::onLoaded, this));
  curtainDone_ = true;
  startWhenReady();
}

// Called from both sides, by the package and by the curtain; the later one gets through. Clearing
// waiting_ keeps the demo and its hint from starting twice.
void Letter::startWhenReady() {
  if (!packageArrived_ || !curtainDone_ || !waiting_) return;
  waiting_ = false;
  SoundCtrller::getInstance().showFxNow(FX_HINT_TRACE_LETTER);
  showDemo();
}

// Null past the last stroke, which is what ends the loops that count k upwards.
std::shared_ptr<rt::MovieClip> Letter::strokeClip(int k) const {
  return write ? write->getChild<rt::MovieClip>("line" + std::to_string(k)) : nullptr;
}

// A letter of one stroke is masked by the whole maskView; with more, each stroke has its own child
// in it. The choice rests on `lines`, so readStrokes() has to run first.
std::shared_ptr<rt::DisplayObject> Letter::maskOf(int k) const {
  auto maskView = write ? write->getChild<rt::DisplayContainer>("maskView") : nullptr;
  if (!maskView) return nullptr;
  if (lines <= 1) return maskView;
  return maskView->getChildByName("mask" + std::to_string(k));
}

// Strokes and dots are numbered without gaps: reading stops at the first missing number, and
// anything numbered after it is left out.
void Letter::readStrokes() {
  config.clear();
  for (int k = 1; auto stroke = strokeClip(k); ++k) {
    std::vector<rt::Point> dots;
    for (int j = 1; auto dot = stroke->getChildByName("d" + std::to_string(j)); ++j) {
      // Adding the stroke's position turns the dot into coordinates of `write`: a dot at (10, 20)
      // in a stroke at (100, 50) becomes (110, 70).
      dots.push_back({dot->x() + stroke->x(), dot->y() + stroke->y()});
    }
    config.push_back(std::move(dots));
  }
  lines = int(config.size());
}

// Joins each dot to the next, so 4 dots give 3 segments. A single dot, or a lineId outside the
// strokes, gives an empty path.
void Letter::initDots() {
  std::deque<LineVo> segments;
  if (lineId >= 0 && lineId < int(config.size())) {
    const auto& dots = config[size_t(lineId)];
    for (size_t j = 1; j < dots.size(); ++j) segments.emplace_back(dots[j - 1], dots[j]);
  }
  tracer_.setPath(std::move(segments));
}

// Each stroke is painted on a layer of its own, because each has its own mask; the layers of
// finished strokes stay in `shapes` and on the letter.
void Letter::newLayer(const std::shared_ptr<rt::DisplayObject>& mask) {
  auto layer = std::make_shared<rt::Shape>();
  layer->setName("shape" + std::to_string(shapes.size() + 1));
  layer->setMouseEnabled(false);
  shapes.push_back(layer);
  // Goes just beneath the topmost child, which stays on top: with 6 children the layer takes index
  // 5 and the former last one moves to 6.
  write->addChildAt(layer, std::max(0, write->numChildren() - 1));
  layer->setMask(mask);
  tracer_.setLayer(layer);
}

// Brings the clips to their state before tracing, both for a new package and for a replay, when
// `write` has been moved and hidden and the word is showing.
void Letter::initUI() {
  if (!write) return;
  write->setPosition(initPos.x, initPos.y);
  write->setScaleX(initPos.scaleX);
  write->setScaleY(initPos.scaleY);
  write->setVisible(true);
  write->setAlpha(1);
  animal->gotoAndStop(1);
  if (animal->numChildren() > 0) {
    if (auto first = std::dynamic_pointer_cast<rt::MovieClip>(animal->getChildAt(0))) first->gotoAndStop(1);
  }
  complete->setVisible(false);
  word->setVisible(false);
  animal->setVisible(false);
  // Has to come before the maskOf() and strokeClip() loops below, which depend on the number of
  // strokes.
  if (lines == 0) {
    readStrokes();
    initDots();
  }
  if (auto outline = arrow->getChildByName("outline")) outline->setVisible(false);
  for (int k = 2; k <= lines; ++k) {
    if (auto stroke = strokeClip(k)) stroke->setVisible(false);
    if (auto mask = maskOf(k)) mask->setVisible(false);
  }
  // The tracer needs a layer before it starts painting.
  newLayer(maskOf(1));
  tracer_.listenArrow(true);
  tracer_.startPainting(rt::slot(&Letter::onStrokeDone, this));
  if (auto first = strokeClip(1)) first->setVisible(false);
  arrow->setVisible(false);
  tracer_.placeArrow();
}

void Letter::showDemo() {
  if (!arrow) return;
  arrow->setVisible(false);
  auto stroke = strokeClip(lineId + 1);
  if (!stroke) return;
  stroke->setVisible(true);
  int dots = 0;
  for (int j = 1; auto dot = stroke->getChildByName("d" + std::to_string(j)); ++j) {
    dot->setAlpha(0);
    // The dots appear one after another: dot 1 waits one fade length, dot 2 two, and so on.
    rt::Tween::to(dot, kDotFadeMs, {{"alpha", 1}}, {.delay = kDotFadeMs * j});
    dots = j;
  }
  // A reveal still pending from the previous stroke would show the arrow before the new dots are
  // in.
  arrowReveal_.kill();
  // The last dot starts after `dots` fades and takes one more, so with 5 dots the arrow comes
  // after 6 fade lengths, just as the last is fully shown.
  arrowReveal_ = rt::Tween::delayedCall((dots + 1) * kDotFadeMs, rt::slot(&Letter::showArrow, this));
}

void Letter::showArrow() {
  // The delayed call may come when the letter is off the stage or its clips are gone.
  if (stage() && arrow) arrow->setVisible(true);
}

void Letter::onStrokeDone() {
  // Counted up first, so strokeClip(lineId) is now the stroke just finished and lineId + 1 the
  // next: after the first of three strokes, line1 is hidden and line2 shown.
  lineId += 1;
  OperatorHint::getInstance().stop();
  if (lineId < lines) {
    if (auto done = strokeClip(lineId)) done->setVisible(false);
    if (auto nextStroke = strokeClip(lineId + 1)) nextStroke->setVisible(true);
    tracer_.releaseFinger();
    // Layer, path and arrow are set for the new stroke before painting starts again, or the finger
    // would still paint on the old stroke's layer.
    newLayer(maskOf(lineId + 1));
    initDots();
    tracer_.placeArrow();
    tracer_.startPainting(rt::slot(&Letter::onStrokeDone, this));
    showDemo();
    return;
  }
  DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_TRACE_A_LETTER);
  tracer_.listenArrow(false);
  tracer_.releaseFinger();
  tracer_.stopPainting();
  arrow->setVisible(false);
  // The rest of the sequence hangs on this sound's callback.
  SoundCtrller::getInstance().showFxNow(letterConfig->nameSound(), 1, rt::slot(&Letter::onLetterComplete, this));
}

void Letter::onLetterComplete() {
  // The letter may have been closed while its name was being spoken.
  if (!view || !letterConfig) return;
  animal->setVisible(true);
  letterConfig->handleAnimation(animal);
  SoundCtrller::getInstance().showFxNow(letterConfig->nameSound() + "_WORD");
  // The end size is the size of `complete`: `scale` compares the widths with write's own scale in them.
  rt::Tween::to(write, kMoveAsideMs,
                {{"x", complete->x()}, {"y", complete->y()}, {"scaleX", scale * initPos.scaleX},
                 {"scaleY", scale * initPos.scaleY}},
                {.onComplete = rt::slot(&Letter::showWord, this)});
}

// Swaps the traced letter for `complete`, which has the same place and size by now, so the change
// is hardly seen.
void Letter::showWord() {
  if (!view || !view->stage()) return;
  write->setVisible(false);
  word->setVisible(true);
  complete->setVisible(true);
  // Fading starts with z2, without delay; z3 waits one fade length and z4 two. z1 is left as it
  // is.
  for (int k = 2; auto part = word->getChildByName("z" + std::to_string(k)); ++k) {
    part->setAlpha(0);
    rt::Tween::to(part, kWordFadeMs, {{"alpha", 1}}, {.delay = (k - 2) * kWordFadeMs});
  }
  wordTaps_ = true;
  MouseTouch::addEventListener(*complete, rt::PointerEvent::CLICK, rt::slot(&Letter::onWordClick, this));
  MouseTouch::addEventListener(*word, rt::PointerEvent::CLICK, rt::slot(&Letter::onWordClicked2, this));
}

// Killing the running pulse lets quick taps restart it. The target sizes are absolute, so the clip
// still ends at scale 1 and does not grow from tap to tap.
void Letter::pulse(const std::shared_ptr<rt::DisplayObject>& target, double upMs, double downMs) {
  rt::Tween::killTweensOf(target);
  rt::Tween::sequence(target)
      .to(upMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(downMs, {{"scaleX", 1}, {"scaleY", 1}});
}

void Letter::onWordClick() {
  SoundCtrller::getInstance().showFxNow(letterConfig ? letterConfig->nameSound() : "");
  pulse(complete, kCompleteUpMs, kCompleteDownMs);
}

void Letter::onWordClicked2() {
  if (letterConfig) SoundCtrller::getInstance().showFxNow(letterConfig->word());
  pulse(word, kWordUpMs, kWordDownMs);
}

void Letter::onDemoComplete() {
  // Taken off after one use; replay() listens again for the next round.
  if (letterConfig) letterConfig->removeEventListener(LetterConfig::DEMO_COMPLETE, rt::slot(&Letter::onDemoComplete, this));
  showPrev();
}

void Letter::showPrev() {
  if (!view || !prev || !next) return;
  // Cards already in the view mean this has run for the current round; going on would ask for the
  // replay button and register the taps again.
  if (prev->parent() == view.get() || next->parent() == view.get()) return;
  dispatchEvent(rt::Event(REQUEST_REPLAY_BUTTON, true));
  // The frame shown is also the letter number that handleFlip() sends. The alphabet wraps round:
  // letter 1 has 26 before it, and letter 26 has 1 after it.
  prev->gotoAndStop(letterId_ == 1 ? kLetters : letterId_ - 1);
  next->gotoAndStop(letterId_ == kLetters ? 1 : letterId_ + 1);
  rt::Rect v = ScreenSolution::getInstance().getViewport(*view);
  // Level with the word, but never lower than kCardLift above the visible bottom.
  double y = std::min(word->y(), v.bottom() - kCardLift);
  for (auto& card : {prev, next}) {
    view->addChild(card);
    card->setScale(kCardScale);
    card->setY(y);
    MouseTouch::addEventListener(*card, rt::PointerEvent::CLICK, rt::slot(&Letter::handleFlip, this));
  }
  prev->setX(v.x + kCardInset);
  next->setX(v.right() - kCardInset);
}

void Letter::handleFlip(rt::PointerEvent& e) {
  auto card = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!card) return;
  ExEvent jump(JUMP_LETTER, true);
  jump._data = {{"id", card->currentFrame()}};
  // ABC::onJumpLetter() closes this letter and loads the next one during this call, so nothing
  // after it may rely on the old letter's clips.
  dispatchEvent(jump);
}

void Letter::detachCompletionTaps() {
  // Tells whether showWord() has registered the taps, so this can be called at any stage and more
  // than once.
  if (!wordTaps_) return;
  wordTaps_ = false;
  if (complete) MouseTouch::removeEventListener(*complete, rt::PointerEvent::CLICK, rt::slot(&Letter::onWordClick, this));
  if (word) MouseTouch::removeEventListener(*word, rt::PointerEvent::CLICK, rt::slot(&Letter::onWordClicked2, this));
}

// Finds the word parts and dots by name through `word` and `write`, so it must run before those
// clips are let go.
void Letter::killTweens() {
  arrowReveal_.kill();
  for (auto& target : {write, complete, word}) {
    if (target) rt::Tween::killTweensOf(target);
  }
  if (word) {
    for (int k = 2; auto part = word->getChildByName("z" + std::to_string(k)); ++k) rt::Tween::killTweensOf(part);
  }
  for (int k = 1; auto stroke = strokeClip(k); ++k) {
    for (int j = 1; auto dot = stroke->getChildByName("d" + std::to_string(j)); ++j) rt::Tween::killTweensOf(dot);
  }
}

// Starts the same letter over without loading or curtain. The neighbour cards leave the view but
// are kept, so showPrev() can bring them back after the new round.
void Letter::replay() {
  if (!view || !letterConfig) return;
  for (auto& card : {prev, next}) {
    if (!card) continue;
    MouseTouch::removeEventListener(*card, rt::PointerEvent::CLICK, rt::slot(&Letter::handleFlip, this));
    if (card->parent() == view.get()) view->removeChild(card);
  }
  SoundCtrller::getInstance().stopAllFxs();
  killTweens();
  detachCompletionTaps();
  tracer_.stop();
  letterConfig->reset();
  letterConfig->addEventListener(LetterConfig::DEMO_COMPLETE, rt::slot(&Letter::onDemoComplete, this));
  lineId = 0;
  // Makes initUI() read the strokes again and rebuild the path for the first one.
  lines = 0;
  for (auto& layer : shapes) {
    // Old layers give up their masks before going, as the new layers of this round use the same
    // mask clips.
    layer->setMask(nullptr);
    if (auto* parent = layer->parent()) parent->removeChild(layer.get());
  }
  shapes.clear();
  initUI();
  showDemo();
}

// Taking itself off the parent is what lets ABC::showLetter() see that the letter has to be set up
// again.
void Letter::clearLetter() {
  close();
  if (auto* parent = this->parent()) parent->removeChild(this);
}

// Works at any stage, from waiting for the package to the finished word, as each step tests what
// it needs. Stopping comes first and letting go last, since sounds and tweens are found through
// the config and the clips.
void Letter::close() {
  stopWaiting();
  arrowReveal_.kill();
  for (auto& card : {prev, next}) {
    if (!card) continue;
    MouseTouch::removeEventListener(*card, rt::PointerEvent::CLICK, rt::slot(&Letter::handleFlip, this));
    // The cards belong to the strip's screen, so they are taken out before the view is dropped.
    if (view && card->parent() == view.get()) view->removeChild(card);
  }
  prev.reset();
  next.reset();
  auto& sound = SoundCtrller::getInstance();
  if (letterConfig) {
    letterConfig->removeEventListener(LetterConfig::DEMO_COMPLETE, rt::slot(&Letter::onDemoComplete, this));
    // The sound names come from the config, so this must happen before it is reset below.
    sound.stopFxs(letterConfig->nameSound(), letterConfig->nameSound() + "_WORD");
  }
  sound.stopFxs(PathTracer::FX_DRAW_LINE, FX_HINT_TRACE_LETTER);
  OperatorHint::getInstance().stop();
  tracer_.stop();
  if (view) {
    killTweens();
    detachCompletionTaps();
  }
  if (letterConfig) letterConfig->destroy();
  letterConfig.reset();
  // The tracer holds its own path, arrow and layer, which have to be cleared apart from the
  // members here.
  tracer_.setPath({});
  tracer_.setArrow(nullptr);
  tracer_.setLayer(nullptr);
  for (auto& layer : shapes) layer->setMask(nullptr);
  shapes.clear();
  config.clear();
  removeChildren();
  view.reset();
  write.reset(), complete.reset(), word.reset(), animal.reset(), arrow.reset();
  packageArrived_ = curtainDone_ = false;
  lineId = lines = 0;
}
