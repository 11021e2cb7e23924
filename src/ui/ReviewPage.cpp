/*
 * Runs a quiz that matches a spoken word to one of several cards, as a chain of callbacks. The
 * curtain's COMPLETE brings in the categories, a tap on one picks part_ and leads to startQuiz,
 * and question() deals the cards. A right tap drops the other cards, then the chosen one is
 * centred, its word is spelled out and nextQuestion leads back to question(). canTouch_ and
 * canClick_ admit taps only at their stage of the chain. isDestroyed_, set on leaving, makes late
 * callbacks end the chain.
 */
#include "ui/ReviewPage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "LogApp.h"
#include "MainApp.h"
#include "MouseTouch.h"
#include "abc_animals/vo/AnimalIndexVo.h"
#include "abc_food/vo/FoodIndexVo.h"
#include "controller/DailyTaskController.h"
#include "controller/ScreenSolution.h"
#include "controller/TickerDt.h"
#include "controller/sound/SoundCtrller.h"
#include "core/Ticker.h"
#include "runtime/anim/Tween.h"
#include "runtime/assets/ClassRegistry.h"
#include "subgames/RandomOrder.h"
#include "subgames/SpokenWord.h"
#include "ui/LoadingPage.h"
#include "ui/PopupLayer.h"
#include "ui/SelectHooks.h"
#include "ui/SinglePage.h"
#include "vo/GameData.h"

namespace {

constexpr const char* kLetterSound = "sd_";
constexpr const char* kFxAnimals = "FX_MAP_ANIMALS";
constexpr const char* kFxFood = "FX_MAP_FOOD";
constexpr int kSpeakerIdle = 1, kSpeakerTalking = 2;
constexpr double kCardXs[ReviewPage::kCards] = {480, 943, 1406, 1871};
constexpr double kCardStartY = -600, kCardY = 726, kCardHalfHeight = 320;
constexpr double kCardDropMs = 500, kCardDropGapMs = 100, kCardOvershoot = 2;
constexpr double kSpeakerDelayMs = 1000, kSpeakerMs = 500;
constexpr double kCentreX = 1175;
constexpr double kCateOffset = 200, kCateInMs = 300, kCateTouchMs = 500, kCateAsideX = 500;
constexpr double kFadeMs = 300, kCentreMs = 300;
constexpr double kCatePauseMs = 500, kCateTiltMs = 200, kCateTilt = -30, kCateBeforeZoomMs = 300;
constexpr double kCateZoomMs = 500, kCateZoom = 3;
constexpr double kPulseMs = 300, kPulseScale = 1.2;
constexpr double kRiseSpeed = -2, kFallAcceleration = 0.005, kFallBelow = 320;
constexpr double kWiggleLeft = -20, kWiggleRight = 20, kWiggleMs[] = {200, 400, 500};
constexpr double kLetterWidth = 70, kLetterGap = 20, kLetterStep = 90, kLetterCentre = 1180;
constexpr double kLetterStartY = 383, kLetterY = 333, kLetterInMs = 300;
constexpr double kLetterPulseGapMs = 100, kLetterPulseScale = 1.4;
constexpr double kLeaveMs = 500, kSpeakerDrop = 500, kCardRise = 1000;
constexpr double kHomeHookSeconds = 1, kHomePulseMs = 200;
constexpr double kSlideMs = 800;
constexpr int kCapitalsEnd = 97, kCapitalBase = 64, kSmallBase = 96, kLettersInCase = 26;

}  // namespace

std::shared_ptr<ReviewPage> ReviewPage::getInstance() { return singlePage<ReviewPage>(SYMBOL); }

void ReviewPage::registerClass() { rt::ClassRegistry::instance().addOnce<ReviewPage>(SYMBOL); }

// A part given here takes precedence; for a null one onCategoryTap falls back to the shared
// AnimalIndexVo or FoodIndexVo.
void ReviewPage::setParts(std::shared_ptr<IIndexVo> animals, std::shared_ptr<IIndexVo> food) {
  animals_ = std::move(animals);
  food_ = std::move(food);
}

ReviewPage::ReviewPage() {
  setName(SYMBOL);
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::slot(&ReviewPage::onAdded, this));
  addEventListener(rt::Event::REMOVED_FROM_STAGE, rt::slot(&ReviewPage::onRemoved, this));
  letters_ = std::make_shared<rt::DisplayContainer>();
  letters_->setName("letters");
  addChild(letters_);
  for (int i = 1; i <= kCards; ++i) {
    // A clip missing from the art is replaced by an empty one, so the rest of the page uses the
    // cards, categories and buttons without null checks. The text fields w_ and r_ may stay null
    // and are tested before use.
    auto card = child<rt::MovieClip>("card" + std::to_string(i));
    if (!card) card = std::make_shared<rt::MovieClip>();  // reported as an asset miss
    // The art's own position is kept for each clip, because tweens move the clips and reset() has
    // to put them back.
    initPos_[card.get()] = {card->x(), card->y()};
    card->gotoAndStop(i);
    MouseTouch::addEventListener(*card, rt::PointerEvent::CLICK, rt::slot(&ReviewPage::onCardTap, this));
    cards_.push_back(card);
  }
  for (int i = 1; i <= 2; ++i) {
    auto cate = child<rt::MovieClip>("cate" + std::to_string(i));
    if (!cate) cate = std::make_shared<rt::MovieClip>();
    initPos_[cate.get()] = {cate->x(), cate->y()};
    MouseTouch::addEventListener(*cate, rt::PointerEvent::CLICK, rt::slot(&ReviewPage::onCategoryTap, this));
    cates_.push_back(cate);
  }
  btnHome_ = child<rt::MovieClip>("btnHome");
  if (!btnHome_) btnHome_ = std::make_shared<rt::MovieClip>();
  MouseTouch::addEventListener(*btnHome_, rt::PointerEvent::CLICK, rt::slot(&ReviewPage::onHome, this));
  btnLaba_ = child<rt::MovieClip>("btnLaba");
  if (!btnLaba_) btnLaba_ = std::make_shared<rt::MovieClip>();
  MouseTouch::addEventListener(*btnLaba_, rt::PointerEvent::CLICK, rt::slot(&ReviewPage::readWord, this));
  countView_ = child<rt::MovieClip>("countView");
  if (!countView_) countView_ = std::make_shared<rt::MovieClip>();
  w_ = countView_->child<rt::TextField>("w");
  r_ = countView_->child<rt::TextField>("r");
  reset();
}

// The right card is recognised by the frame it shows, not by its place, since question() deals the
// frames in random order. The first match is returned, or null when no card shows the frame.
std::shared_ptr<rt::MovieClip> ReviewPage::rightCard() const {
  for (const auto& card : cards_) {
    if (card->currentFrame() == rightFrame_) return card;
  }
  return nullptr;
}

// Serves both creation and leaving. onRemoved kills the tweens first, as one still running would
// move the clips away again. The cards' alpha is not restored here because startQuiz and
// question() set it.
void ReviewPage::reset() {
  letters_->removeChildren();
  for (const auto& clip : cards_) {
    clip->setVisible(false);
    clip->setPosition(initPos_[clip.get()].x, initPos_[clip.get()].y);
    clip->setRotation(0);
    clip->setScale(1);
  }
  for (const auto& clip : cates_) {
    clip->setVisible(false);
    clip->setPosition(initPos_[clip.get()].x, initPos_[clip.get()].y);
    clip->setRotation(0);
    clip->setScale(1);
    clip->setAlpha(1);
  }
  btnLaba_->setVisible(false);
  countView_->setVisible(false);
  btnHome_->setVisible(false);
  setVisible(false);
}

// ---- entry and exit

void ReviewPage::onAdded() {
  LogApp::getInstance().logEvent(ENTER_EVENT);
  auto curtain = LoadingPage::getInstance();
  curtain->show();
  const auto& fit = ScreenSolution::getInstance();
  setScale(fit.scale);
  setPosition(fit.xOffset, fit.yOffset);
  // Measured once the page has its scale and position, since the home button and the counter are
  // placed by it in page coordinates.
  viewport_ = fit.getViewport(*this);
  btnHome_->setPosition(viewport_->right() - 80, viewport_->y + 80);
  btnHome_->setScale(1);
  btnHome_->setVisible(true);
  countView_->setPosition(viewport_->right() - 120, viewport_->bottom() - 100);
  curtain->addEventListener(rt::Event::COMPLETE, rt::slot(&ReviewPage::onCurtainComplete, this));
  setVisible(true);
}

void ReviewPage::onRemoved() {
  // The page may leave before the curtain has finished, and the curtain outlives it, so the
  // listener is taken off here too.
  LoadingPage::getInstance()->removeEventListener(rt::Event::COMPLETE, rt::slot(&ReviewPage::onCurtainComplete, this));
  isDestroyed_ = true;
  stopFalling();
  for (const auto& clip : cards_) rt::Tween::killTweensOf(clip);
  for (const auto& clip : cates_) rt::Tween::killTweensOf(clip);
  rt::Tween::killTweensOf(btnLaba_);
  rt::Tween::killTweensOf(btnHome_);
  rt::Tween::killTweensOf(this);
  reset();
}

void ReviewPage::onCurtainComplete() {
  // The curtain is shared and sends COMPLETE after every run, so the listener goes at once;
  // otherwise a later run would bring the categories in again.
  LoadingPage::getInstance()->removeEventListener(rt::Event::COMPLETE, rt::slot(&ReviewPage::onCurtainComplete, this));
  // Lifts the mark left by an earlier visit, without which the callbacks of this one would all
  // return early.
  isDestroyed_ = false;
  canTouch_ = false;
  for (size_t i = 0; i < cates_.size(); ++i) {
    const auto& cate = cates_[i];
    const rt::Point home = initPos_[cate.get()];
    cate->setVisible(true);
    cate->setAlpha(0);
    // The first category comes from 200 above its place and the second from 200 below.
    cate->setPosition(home.x, home.y + (i == 0 ? -kCateOffset : kCateOffset));
    rt::Tween::to(cate, kCateInMs, {{"alpha", 1}, {"y", home.y}});
  }
  rt::Tween::delayedCall(kCateTouchMs, rt::slot(&ReviewPage::allowCategory, this));
}

void ReviewPage::allowCategory() {
  // The delayed call may arrive after the page has been left, and must not open the categories
  // then.
  if (!isDestroyed_) canTouch_ = true;
}

// ---- the category

void ReviewPage::onCategoryTap(rt::Event& e) {
  if (!canTouch_) return;
  // Closed before anything else, so that a second tap during the animation cannot choose again.
  canTouch_ = false;
  auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  if (!target) return;
  // The last character of the clip's name is the category number: "cate2" gives 2. Whatever
  // differs from kAnimals counts as food.
  const int n = target->name().empty() ? 0 : target->name().back() - '0';
  const bool animals = n == kAnimals;
  LogApp::getInstance().logEvent(animals ? ANIMALS_EVENT : FOOD_EVENT);
  const auto& other = cates_[animals ? 1 : 0];
  const auto& chosen = cates_[animals ? 0 : 1];
  // The category not chosen fades out sideways, to the right when the animals are chosen and to
  // the left when the food is.
  rt::Tween::to(other, kFadeMs, {{"x", other->x() + (animals ? kCateAsideX : -kCateAsideX)}, {"alpha", 0}});
  part_ = animals ? animals_ : food_;
  if (!part_) {
    part_ = animals ? std::static_pointer_cast<IIndexVo>(AnimalIndexVo::getInstance())
                    : std::static_pointer_cast<IIndexVo>(FoodIndexVo::getInstance());
  }
  GameData::indexVo = part_;
  SoundCtrller::getInstance().showFxNow(animals ? kFxAnimals : kFxFood);
  rt::Tween::sequence(chosen)
      .to(kCentreMs, {{"x", kCentreX}})
      .wait(kCatePauseMs)
      .to(kCateTiltMs, {{"rotation", kCateTilt}})
      .to(kCateTiltMs, {{"rotation", 0}})
      .wait(kCateBeforeZoomMs)
      .to(kCateZoomMs, {{"scaleX", kCateZoom}, {"scaleY", kCateZoom}, {"alpha", 0}})
      .call(rt::slot(&ReviewPage::startQuiz, this));
}

// The owned words are shuffled every time. When there are none the default words take their place
// and keep their given order unless `shuffle` is set. As question() takes words from the back,
// unshuffled defaults are asked last to first. The list stays empty without a part, or when both
// of its lists are empty.
void ReviewPage::fillWords(bool shuffle) {
  words_ = part_ ? part_->getOwnedWords() : std::vector<std::string>{};
  if (words_.empty()) {
    words_ = part_ ? part_->getDefaultWords() : std::vector<std::string>{};
    if (!shuffle) return;
  }
  RandomOrder::shuffle(words_);
}

void ReviewPage::startQuiz() {
  if (isDestroyed_) return;
  for (const auto& cate : cates_) cate->setVisible(false);
  // Cards take no taps until question() has dealt them.
  canClick_ = false;
  right_ = wrong_ = 0;
  if (w_) w_->setText("0");
  if (r_) r_->setText("0");
  allWords_.clear();
  if (part_) {
    // allWords_ holds frame numbers, one for each card of the part: the pool from which the wrong
    // answers are drawn.
    for (const auto& card : part_->getAllWords().cards()) allWords_.push_back(card.frame);
  }
  fillWords(false);
  btnLaba_->gotoAndStop(kSpeakerIdle);
  btnLaba_->setVisible(false);
  for (const auto& card : cards_) {
    card->setAlpha(0);
    card->setVisible(true);
  }
  countView_->setVisible(true);
  question();
}

// ---- a question

void ReviewPage::question() {
  // A used-up list is filled again, this time shuffled even when it holds the default words. If it
  // is still empty, no question is asked.
  if (words_.empty()) fillWords(true);
  if (words_.empty() || !part_) return;
  word_ = words_.back();
  words_.pop_back();
  rightFrame_ = part_->word2Frame(word_);
  // The right frame goes in first, so it is dealt however the pool falls, and the search keeps the
  // frames distinct. With 7 as the right frame and a pool of 3, 7, 12, 5 the result is 7, 3, 12,
  // 5; the second shuffle then hides the place of the right one.
  std::vector<int> frames = {rightFrame_};
  RandomOrder::shuffle(allWords_);
  for (int frame : allWords_) {
    if (frames.size() == kCards) break;
    if (std::find(frames.begin(), frames.end(), frame) == frames.end()) frames.push_back(frame);
  }
  RandomOrder::shuffle(frames);
  for (size_t i = 0; i < cards_.size(); ++i) {
    const auto& card = cards_[i];
    rt::Tween::killTweensOf(card);
    // When the part has too few frames to go round, the spare cards show the right frame as well.
    card->gotoAndStop(i < frames.size() ? frames[i] : rightFrame_);
    card->setAlpha(0);
    card->setVisible(true);
    card->setScale(1);
    card->setRotation(0);
    card->setPosition(kCardXs[i], kCardStartY);
    // The cards drop one after another: the first waits 100 ms and the fourth 400 ms, landing at
    // 900 ms. The speaker's delay of 1000 ms therefore starts it after the fourth card is down.
    rt::Tween::to(card, kCardDropMs, {{"alpha", 1}, {"y", kCardY}},
                  {.ease = rt::Ease::backOut(kCardOvershoot), .delay = static_cast<double>(i + 1) * kCardDropGapMs});
  }
  canClick_ = true;
  const double bottom = viewport_ ? viewport_->bottom() : kCardY;
  btnLaba_->setVisible(true);
  btnLaba_->setAlpha(0);
  btnLaba_->setY(bottom);
  // The speaker rests halfway between the cards' lower edge, 726 + 320 = 1046, and the visible
  // bottom: with the bottom at 1200 that is 1200 - 154 / 2 = 1123. The word is read when it gets
  // there.
  rt::Tween::to(btnLaba_, kSpeakerMs, {{"alpha", 1}, {"y", bottom - (bottom - kCardY - kCardHalfHeight) / 2}},
                {.delay = kSpeakerDelayMs, .onComplete = rt::slot(&ReviewPage::readWord, this)});
}

void ReviewPage::readWord() {
  // Both the speaker's tween and a tap on the speaker lead here, so the page may already be
  // closing or have no word yet.
  if (isDestroyed_ || word_.empty()) return;
  btnLaba_->gotoAndStop(kSpeakerTalking);
  SpokenWord::say(word_, rt::slot(&ReviewPage::onWordRead, this));
}

void ReviewPage::onWordRead() {
  if (!isDestroyed_) btnLaba_->gotoAndStop(kSpeakerIdle);
}

void ReviewPage::setCount(rt::TextField* field, int value) {
  if (!field) return;
  char text[16];
  // At least two digits are shown, 7 as "07"; the buffer has room for every int.
  std::snprintf(text, sizeof text, "%02d", value);
  field->setText(text);
}

void ReviewPage::onCardTap(rt::Event& e) {
  if (!canClick_ || !part_) return;
  auto* target = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!target) return;
  curCard_ = std::static_pointer_cast<rt::MovieClip>(target->shared_from_this());
  // The word spoken is that of the tapped card, right or wrong, so a wrong tap lets the player
  // hear what the card shows.
  SpokenWord::say(part_->frame2Word(target->currentFrame()));
  if (target->currentFrame() != rightFrame_) {
    // A wrong tap leaves canClick_ set: the question stays open, and each further miss is counted.
    setCount(w_.get(), ++wrong_);
    // A quick second tap would otherwise start its pulse from a half-grown scale, with the first
    // pulse still running.
    rt::Tween::killTweensOf(curCard_);
    curCard_->setScale(1);
    rt::Tween::sequence(curCard_)
        .to(kPulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
        .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}});
    return;
  }
  btnLaba_->setVisible(false);
  // Closes the question; only the next deal opens the cards again.
  canClick_ = false;
  ++right_;
  // The check is repeated for every right answer from kRightsForTask on, not just for the one that
  // reaches it.
  if (right_ >= kRightsForTask) DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_REVIEW_3_CARDS);
  setCount(r_.get(), right_);
  falling_.clear();
  for (const auto& card : cards_) {
    rt::Tween::killTweensOf(card);
    card->setScale(1);
    if (card == curCard_) continue;
    DroppedItem item(card);
    // y grows downwards, so the negative start speed lifts the cards before the acceleration pulls
    // them down.
    item.setYSpeed(kRiseSpeed, kFallAcceleration);
    falling_.push_back(item);
  }
  if (!ticking_) {
    ticking_ = true;
    Ticker::getInstance().addListener(rt::slot(&ReviewPage::onFallTick, this));
  }
}

void ReviewPage::stopFalling() {
  // The flag lets the end of the fall, onHome and onRemoved all call this, whichever comes first,
  // with the listener removed once.
  if (!ticking_) return;
  ticking_ = false;
  Ticker::getInstance().removeListener(rt::slot(&ReviewPage::onFallTick, this));
}

void ReviewPage::onFallTick(const nlohmann::json& payload) {
  if (isDestroyed_) return stopFalling();
  for (auto& item : falling_) item.tick(payload);
  // The first falling card stands for all of them, as they were given the same speed and
  // acceleration. A view that no longer exists counts as fallen, so the chain goes on.
  auto first = falling_.empty() ? nullptr : falling_.front().view.lock();
  const double bottom = viewport_ ? viewport_->bottom() : kCardY;
  if (first && first->y() <= bottom + kFallBelow) return;
  stopFalling();
  if (!curCard_) return;
  // The wiggle turns the card to -20, then to 20 degrees and back to 0 before the spelling begins.
  rt::Tween::sequence(curCard_)
      .to(kCentreMs, {{"x", kCentreX}})
      .to(kWiggleMs[0], {{"rotation", kWiggleLeft}})
      .to(kWiggleMs[1], {{"rotation", kWiggleRight}})
      .to(kWiggleMs[2], {{"rotation", 0}})
      .call(rt::slot(&ReviewPage::spellOut, this));
}

// ---- the spelling

void ReviewPage::spellOut() {
  if (isDestroyed_) return;
  const double n = static_cast<double>(word_.size());
  // slotX_ is the left edge of the next letter's slot, chosen so that the row is centred on 1180.
  // Three letters take 70 x 3 + 20 x 2 = 250, so the row starts at 1055 and the letters are placed
  // at 1090, 1180 and 1270.
  slotX_ = kLetterCentre - (kLetterWidth * n + kLetterGap * (n - 1)) / 2;
  nextChar_ = 0;
  nextLetter();
}

void ReviewPage::nextLetter() {
  if (isDestroyed_) return;
  // A space takes no clip, sound or slot; so does any other character that is no letter (no word has one).
  while (nextChar_ < word_.size() && !std::isalpha(static_cast<unsigned char>(word_[nextChar_]))) ++nextChar_;
  // With the last letter done the whole word is spoken, and the letters pulse in a wave, each
  // starting 100 ms after the one before. The end of the word, not of the wave, leads to the next
  // question.
  if (nextChar_ >= word_.size()) {
    SpokenWord::say(word_, rt::slot(&ReviewPage::nextQuestion, this));
    for (int k = 0; k < letters_->numChildren(); ++k) {
      rt::Tween::sequence(letters_->getChildAt(k))
          .wait(k * kLetterPulseGapMs)
          .to(kPulseMs, {{"scaleX", kLetterPulseScale}, {"scaleY", kLetterPulseScale}})
          .to(kPulseMs, {{"scaleX", 1}, {"scaleY", 1}});
    }
    return;
  }
  const unsigned char c = static_cast<unsigned char>(word_[nextChar_++]);
  auto letter = rt::ClassRegistry::instance().create<rt::MovieClip>(LETTER_SYMBOL);
  if (!letter) letter = std::make_shared<rt::MovieClip>();  // reported as an asset miss
  // Capitals take frames 1 to 26 and small letters 27 to 52: "A" is 65 - 64 = 1, "a" is 97 - 96 +
  // 26 = 27.
  letter->gotoAndStop(c < kCapitalsEnd ? c - kCapitalBase : c - kSmallBase + kLettersInCase);
  letter->setPosition(slotX_ + kLetterWidth / 2, kLetterStartY);
  letter->setAlpha(0);
  slotX_ += kLetterStep;
  letters_->addChild(letter);
  rt::Tween::to(letter, kLetterInMs, {{"y", kLetterY}, {"alpha", 1}});
  // Both cases share one sound: "B" and "b" give "sd_b".
  const std::string sound = std::string(kLetterSound) + static_cast<char>(std::tolower(c));
  // nextLetter is passed as its own callback, so the sounds set the pace of the spelling and no
  // loop is needed.
  SoundCtrller::getInstance().showFxNow(sound, 1, rt::slot(&ReviewPage::nextLetter, this));
}

void ReviewPage::nextQuestion() {
  if (isDestroyed_) return;
  if (words_.empty()) fillWords(true);
  rt::Tween::to(btnLaba_, kLeaveMs, {{"alpha", 0}, {"y", btnLaba_->y() + kSpeakerDrop}});
  if (!curCard_) return showQuestion();
  // The next deal waits for this tween, because question() kills the card's tweens and moves it
  // back to the top. Without a card there is nothing to wait for.
  rt::Tween::to(curCard_, kLeaveMs, {{"alpha", 0}, {"y", curCard_->y() - kCardRise}},
                {.onComplete = rt::slot(&ReviewPage::showQuestion, this)});
}

void ReviewPage::showQuestion() {
  if (isDestroyed_) return;
  // The spelled word stays up until its card has left, and is cleared before the new cards come.
  letters_->removeChildren();
  question();
}

// ---- home

void ReviewPage::onHome() {
  MouseTouch::hookTouch(*this, kHomeHookSeconds);
  SoundCtrller::getInstance().stopAllFxs();
  rt::Tween::killTweensOf(btnHome_);
  // Set while the page is still on the stage, so that word, letter and tween callbacks end the
  // quiz during the button's pulse. Only goMap is left to run.
  isDestroyed_ = true;
  stopFalling();
  rt::Tween::sequence(btnHome_)
      .to(kHomePulseMs, {{"scaleX", kPulseScale}, {"scaleY", kPulseScale}})
      .to(kHomePulseMs, {{"scaleX", 1}, {"scaleY", 1}})
      .call(rt::slot(&ReviewPage::goMap, this));
}

// The page does not remove itself; the event bubbles up to whoever handles the change to the map.
void ReviewPage::goMap() { dispatchEvent(rt::Event(MainApp::GO_MAP, true)); }

// ---- the pop-up entry

void ReviewPage::show() {
  LogApp::getInstance().logEvent(SHOW_EVENT);
  if (const auto& hud = SelectHooks::instance().setHudVisible) hud(false);
  PopupLayer::join(*this);
  const auto& fit = ScreenSolution::getInstance();
  // Set after the join, because joining a layer on the stage runs onAdded, which puts the page at
  // its resting place. From curH, below the screen, it then slides up.
  setPosition(fit.xOffset, fit.curH);
  rt::Tween::to(this, kSlideMs, {{"y", fit.yOffset}});
}

void ReviewPage::onClose() {
  if (const auto& hud = SelectHooks::instance().setHudVisible) hud(true);
  // The page stays in the layer until it has slid out; leaving it then triggers onRemoved, which
  // hides the page and resets it for the next visit.
  rt::Tween::to(this, kSlideMs, {{"y", ScreenSolution::getInstance().curH}},
                {.onComplete = rt::Slot::of([this](const rt::Slot::Payload&) { PopupLayer::leave(*this); }, this)});
}
