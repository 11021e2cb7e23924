#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "ui/IPopPage.h"
#include "vo/DroppedItem.h"
#include "vo/IIndexVo.h"

// The review quiz behind the map's review island: one page (symbol "ReviewPage" of the main package, with
// `btnHome`, the speaker `btnLaba`, the answer cards card1 to card4, the category cards cate1 (animals) and
// cate2 (food) and the counter `countView` with its texts `w` and `r`), put into the shell's screen layer.
//
// Joining the stage shows the curtain and lays the page out on the stage fit; when the curtain completes,
// the two category cards come in and take a tap from 0.5 s on. The chosen part becomes the current part
// (indexVo of GameData) and the quiz asks its owned words in random order without end (the default words,
// in order, when none is owned): the word is spoken, four different cards drop in, and the child taps the
// card of that word. A wrong card speaks its own word, pulses and counts a wrong answer; the right one
// counts a right answer (from the third on it reports the daily task 1016), the other cards fall away, the
// word is spelled letter by letter (each a `Letter` clip of the package, frames 1-26 "A"-"Z", 27-52
// "a"-"z", with its sound "sd_" + the letter), then spoken whole, and the next word follows. The home
// button stops everything at once (no sound, tick or step follows) and sends "GoMap"; leaving the stage
// puts the art back as it was. Every deferred step does nothing once the quiz has been left.
class ReviewPage : public rt::MovieClip, public IPopPage {
 public:
  static constexpr const char* SYMBOL = "ReviewPage";
  static constexpr const char* LETTER_SYMBOL = "Letter";
  static constexpr const char* ENTER_EVENT = "进入复习页面";
  static constexpr const char* ANIMALS_EVENT = "复习动物卡";
  static constexpr const char* FOOD_EVENT = "复习食物卡";
  static constexpr const char* SHOW_EVENT = "复习";
  static constexpr int kCards = 4;
  static constexpr int kAnimals = 1, kFood = 2;
  static constexpr int kRightsForTask = 3;

  static std::shared_ptr<ReviewPage> getInstance();
  static void registerClass();

  ReviewPage();

  // The part indexes behind the two category cards; unset (the default), the app's single animal and food
  // indexes. Tests give their own.
  void setParts(std::shared_ptr<IIndexVo> animals, std::shared_ptr<IIndexVo> food);

  // The pop-up entry of the carousels' review button (which they keep hidden): show() logs "复习", hides the
  // heads-up layer and slides the page up over the screen in 0.8 s; onClose() shows the layer again and
  // slides the page down and out of its layer. The page never announces itself with "PopupShowed".
  void show();
  void onClose() override;

  int right() const { return right_; }
  int wrong() const { return wrong_; }
  const std::string& word() const { return word_; }
  const std::vector<std::string>& wordsLeft() const { return words_; }
  bool canTouch() const { return canTouch_; }
  bool canClick() const { return canClick_; }
  bool isDestroyed() const { return isDestroyed_; }
  // The card showing the word asked.
  std::shared_ptr<rt::MovieClip> rightCard() const;
  const std::shared_ptr<rt::DisplayContainer>& letters() const { return letters_; }

 private:
  void onAdded();
  void onRemoved();
  void reset();
  void onCurtainComplete();
  void allowCategory();
  void onCategoryTap(rt::Event& e);
  void startQuiz();
  void fillWords(bool shuffle);
  void question();
  void readWord();
  void onWordRead();
  void onCardTap(rt::Event& e);
  void onFallTick(const nlohmann::json& payload);
  void spellOut();
  void nextLetter();
  void onWordSpelled();
  void nextQuestion();
  void showQuestion();
  void onHome();
  void goMap();
  void stopFalling();
  void setCount(rt::TextField* field, int value);

  std::shared_ptr<rt::MovieClip> btnHome_, btnLaba_, countView_;
  std::shared_ptr<rt::TextField> w_, r_;
  std::vector<std::shared_ptr<rt::MovieClip>> cards_, cates_;
  std::shared_ptr<rt::DisplayContainer> letters_;
  std::map<const rt::DisplayObject*, rt::Point> initPos_;
  std::optional<rt::Rect> viewport_;
  bool isDestroyed_ = false, canTouch_ = false, canClick_ = false;
  std::shared_ptr<IIndexVo> animals_, food_, part_;  // part_: the chosen one
  std::vector<std::string> words_;
  std::vector<int> allWords_;
  std::string word_;
  int rightFrame_ = 0;
  std::shared_ptr<rt::MovieClip> curCard_;
  std::vector<DroppedItem> falling_;
  bool ticking_ = false;
  size_t nextChar_ = 0;
  double slotX_ = 0;
  int right_ = 0, wrong_ = 0;
};
