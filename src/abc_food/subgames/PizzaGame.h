#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "abc_food/subgames/SubGame.h"
#include "abc_food/vo/VariantBag.h"
#include "controller/MovedItemCallback.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"
#include "subgames/HomeDrag.h"

// Pizza (food game 8). The pizza of one of six layouts slides in with marked places for toppings, and a bar
// of six toppings slides in from the right. The child drags a topping from the bar: its piece turns to the
// angle of a free place of its kind that it passes within 100 px of, and released within 100 px of one it
// fills it (the place's marker pops away); released anywhere else it disappears and the topping can be taken
// again. When every place is filled the game reports TASK_MAKE_A_PIZZA and completes. The layout comes from
// the variant bag "pizza_data", taken when the game is built. The topping's word is spoken when it is taken.
//
// Art ("swfs/pizza"): `pizza` (frames 1..6 the layouts; its child 1 the layout clip, whose children are one
// hidden "complete" and the places "t<n>_<k>" of topping n, each with its marker as child 0 and its topping
// picture as child 1), `tools` (buttons `t1`..`t6`, button n on frame n), `d1`..`d6` (the pieces). A place
// whose name does not read as t<n>_<k> is logged and left out of the game. After destroy(), drags do
// nothing.
class PizzaGame : public SubGame {
 public:
  static constexpr int kToppings = 6;
  // Topping numbers (button frames, piece numbers) 1..6 and their words.
  static const std::array<std::string, kToppings> words;

  static constexpr double kSnapRadius = 100;
  static constexpr double kPizzaX = 857;
  static constexpr double kToolsRight = 40;   // the bar rests this far right of the screen's right edge
  static constexpr double kToolsStart = 500;  // and slides in from this far
  static constexpr const char* COMPLETE_NAME = "complete";

  static constexpr const char* FX_PIZZA_INTRO = "FX_PIZZA_INTRO";
  static constexpr const char* FX_RIGHT = "FX_RIGHT";

  explicit PizzaGame(std::shared_ptr<rt::MovieClip> view);
  ~PizzaGame() override;

  void onStart() override;
  void destroy() override;

  int layout() const { return curIdx; }
  // Free places left.
  int placesLeft() const { return count; }
  // The topping number of a place name "t<n>_<k>" (n read up to the first "_"), or 0 when it does not read.
  static int toppingOf(const std::string& placeName);

 protected:
  void init() override;

 private:
  struct Piece {
    std::shared_ptr<rt::DisplayObject> clip;
    HomeDrag drag;
    rt::DisplayObject* lastItem = nullptr;  // the place whose angle the piece last took
  };
  struct Nearest {
    std::shared_ptr<rt::MovieClip> place;
    double distance = 0;
  };

  void listenButtons(bool on);
  void onToolsArrived();
  void onButtonPress(rt::PointerEvent& e);
  void onPieceMove(MovedItemEvent& e);
  void onPieceStop(MovedItemEvent& e);
  void fill(int topping, const std::shared_ptr<rt::MovieClip>& place);
  // The piece of a drag, with its topping number, or null.
  Piece* pieceOf(const MovedItem* item, int& topping);
  // The free place of `topping` nearest to the piece (the earlier one on a tie); null place when none.
  Nearest nearest(int topping, const Piece& piece) const;

  std::unique_ptr<VariantBag> bag;  // "pizza_data": the layout of each play
  int curIdx = 1;
  int count = 0;
  std::shared_ptr<rt::MovieClip> pizza;
  std::shared_ptr<rt::MovieClip> tools;
  std::array<std::shared_ptr<rt::MovieClip>, kToppings> buttons;
  std::array<Piece, kToppings> pieces;
  // The free places of each topping that the layout has, in the layout clip's child order.
  std::map<int, std::vector<std::shared_ptr<rt::MovieClip>>> items;
  GameCleanup cleanup;
};
