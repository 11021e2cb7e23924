/*
 * Plays the topping game as a loop of press, move and release, measured by one count of free
 * places. init() sorts the layout's places by topping into `items` and counts them; onStart() runs
 * the two slides, and the buttons answer only after the second has ended. A press shows the
 * topping's piece and hands it to its drag, whose move and stop handlers both ask nearest() for a
 * free place. fill() takes the place out of `items` and lowers `count`, and the fill that brings
 * it to 0 ends the game.
 */
#include "abc_food/subgames/PizzaGame.h"

#include <algorithm>
#include <cmath>

#include "controller/DailyTaskController.h"
#include "controller/MultiDragManager.h"
#include "controller/OperatorHint.h"
#include "controller/ScreenSolution.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "runtime/anim/Tween.h"
#include "subgames/Art.h"
#include "subgames/SpokenWord.h"

const std::array<std::string, PizzaGame::kToppings> PizzaGame::words = {"Salami", "Green Pepper", "Shrimp",
                                                                       "Onion",  "Mushroom",     "Pineapple"};

namespace {

constexpr int kLayoutChild = 1;
constexpr int kMarkerChild = 0;
constexpr int kToppingChild = 1;
constexpr double kPizzaSlide = 800;
constexpr double kSlideMs = 500;
constexpr double kPizzaOvershoot = 1.6;
constexpr double kToolsDelay = 500;
constexpr double kTurnMs = 300;
constexpr double kMarkerMs = 500;
constexpr double kMarkerScale = 2;
constexpr double kFarAway = 99999;

}  // namespace

PizzaGame::PizzaGame(std::shared_ptr<rt::MovieClip> view) : SubGame(std::move(view)) {}

PizzaGame::~PizzaGame() = default;

// Skips the first character and reads the digits up to the first "_": "t3_12" gives 3, "t_1" has
// an empty number and gives 0, and "t9_1" gives 0 because 9 is above kToppings.
int PizzaGame::toppingOf(const std::string& placeName) {
  if (placeName.size() < 2) return 0;
  std::string number = placeName.substr(1, placeName.find('_') == std::string::npos ? std::string::npos
                                                                                    : placeName.find('_') - 1);
  if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  // More than two digits are turned away before std::stoi, which throws on a number too large for
  // int.
  int topping = number.size() > 2 ? 0 : std::stoi(number);
  return topping >= 1 && topping <= kToppings ? topping : 0;
}

void PizzaGame::init() {
  bag = std::make_unique<VariantBag>(VariantBag::PIZZA);
  curIdx = bag->take();
  count = 0;
  if (!view) return;
  pizza = view->child<rt::MovieClip>("pizza");
  tools = view->child<rt::MovieClip>("tools");
  cleanup.tweens(pizza);
  cleanup.tweens(tools);
  if (pizza) {
    pizza->setVisible(false);
    // The frame is chosen before the layout clip is read below, because the frame decides which
    // layout is there.
    pizza->gotoAndStop(curIdx);
  }
  if (tools) tools->setVisible(false);
  auto layout = std::dynamic_pointer_cast<rt::DisplayContainer>(Art::childAt(pizza, kLayoutChild));
  if (layout) {
    for (const auto& child : layout->children()) {
      if (child->name() == COMPLETE_NAME) {
        child->setVisible(false);
        continue;
      }
      auto place = std::dynamic_pointer_cast<rt::MovieClip>(child);
      int topping = toppingOf(child->name());
      if (!place || topping == 0) {
        log(this, "not a place of a topping", child->name());
        continue;
      }
      // A topping gets a key only when the layout has a place for it, so items.contains() later
      // tells the toppings in use from the rest. The key stays when its list runs empty.
      items[topping].push_back(place);
      if (auto picture = Art::childAt(place, kToppingChild)) picture->setVisible(false);
      cleanup.tweens(Art::childAt(place, kMarkerChild));
      // Counts just the places that went into `items`, so a skipped child cannot hold the game
      // open.
      ++count;
    }
  } else {
    log(this, "the pizza has no layout clip");
  }
  for (int n = 1; n <= kToppings; ++n) {
    auto& button = buttons[n - 1];
    if (tools) button = tools->child<rt::MovieClip>("t" + std::to_string(n));
    if (button) button->gotoAndStop(n);
    Piece& piece = pieces[n - 1];
    piece.clip = view->child("d" + std::to_string(n));
    piece.drag = HomeDrag(piece.clip);
    if (piece.clip) piece.clip->setVisible(false);
    cleanup.tweens(piece.clip);
  }
  cleanup.sounds({FX_PIZZA_INTRO});
  for (const auto& word : words) cleanup.sounds({SpokenWord::id(word)});
}

void PizzaGame::onStart() {
  if (isDestroyed || !view) return;
  if (pizza) {
    pizza->setVisible(true);
    // Starts at 857 - 800 = 57; the backOut ease carries it a little past 857 before it settles.
    pizza->setX(kPizzaX - kPizzaSlide);
    pizza->setAlpha(0);
    rt::Tween::to(pizza, kSlideMs, {{"x", kPizzaX}, {"alpha", 1}}, {.ease = rt::Ease::backOut(kPizzaOvershoot)});
  }
  if (tools) {
    // The bar travels from 500 to 40 past the right edge, 460 px to the left. Its delay and slide
    // add up to 1000 ms before the buttons answer.
    double right = ScreenSolution::getInstance().getTopRight(*view).x;
    tools->setVisible(true);
    tools->setX(right + kToolsStart);
    tools->setAlpha(0);
    rt::Tween::to(tools, kSlideMs, {{"x", right + kToolsRight}, {"alpha", 1}},
                  {.delay = kToolsDelay, .onComplete = rt::slot(&PizzaGame::onToolsArrived, this)});
  }
  SoundCtrller::getInstance().showFxNow(FX_PIZZA_INTRO);
  OperatorHint::getInstance().start();
}

void PizzaGame::onToolsArrived() {
  if (isDestroyed) return;
  listenButtons(true);
}

void PizzaGame::listenButtons(bool on) {
  auto press = rt::slot(&PizzaGame::onButtonPress, this);
  for (auto& button : buttons) {
    if (!button) continue;
    if (on) {
      cleanup.listen(*button, rt::PointerEvent::MOUSE_DOWN, press);
    } else {
      cleanup.unlisten(*button, rt::PointerEvent::MOUSE_DOWN, press);
    }
  }
}

void PizzaGame::onButtonPress(rt::PointerEvent& e) {
  if (isDestroyed || !view) return;
  auto it = std::find_if(buttons.begin(), buttons.end(),
                         [&](const auto& b) { return b && b.get() == e.currentTarget(); });
  if (it == buttons.end()) return;
  // The index is the topping number less one: `t3` sits at index 2 and speaks words[2], "Shrimp".
  int topping = static_cast<int>(it - buttons.begin()) + 1;
  Piece& piece = pieces[topping - 1];
  if (!piece.clip || piece.clip->visible()) return;  // its piece is out on another finger
  SpokenWord::say(words[topping - 1]);
  // A turn begun in the last drag may still be running and would go on turning the piece after the
  // reset to 0.
  rt::Tween::killTweensOf(piece.clip);
  piece.clip->setRotation(0);
  piece.clip->setVisible(true);
  rt::Point at = view->globalToLocal({e.stageX, e.stageY});
  piece.clip->setPosition(at.x, at.y + ScreenSolution::getInstance().dragOffset);
  // Forgets the last place, so the piece, upright again, can turn to that same place once more.
  piece.lastItem = nullptr;
  piece.drag.grab(e, rt::slot(&PizzaGame::onPieceMove, this), rt::slot(&PizzaGame::onPieceStop, this));
}

PizzaGame::Piece* PizzaGame::pieceOf(const MovedItem* item, int& topping) {
  if (!item) return nullptr;
  auto clip = item->view.lock();
  for (int n = 0; n < kToppings; ++n) {
    // The null test matters: an item whose view is gone locks to null and would otherwise match a
    // missing piece.
    if (pieces[n].clip && pieces[n].clip == clip) {
      topping = n + 1;
      return &pieces[n];
    }
  }
  return nullptr;
}

// Distances are measured in the coordinates of `view`, the parent of the pieces, as the places sit
// deeper inside the pizza. With no free place the result keeps a null place, which both callers
// reject.
PizzaGame::Nearest PizzaGame::nearest(int topping, const Piece& piece) const {
  Nearest best{nullptr, kFarAway};
  auto found = items.find(topping);
  if (found == items.end() || !view) return best;
  rt::Point at{piece.clip->x(), piece.clip->y()};
  for (const auto& place : found->second) {
    rt::Point p = Art::positionIn(*place, *view);
    double d = std::hypot(p.x - at.x, p.y - at.y);
    if (d < best.distance) best = {place, d};  // only a strictly nearer place replaces: the earlier wins a tie
  }
  return best;
}

void PizzaGame::onPieceMove(MovedItemEvent& e) {
  if (isDestroyed) return;
  int topping = 0;
  Piece* piece = pieceOf(e.item, topping);
  if (!piece || !items.contains(topping)) return;
  Nearest near = nearest(topping, *piece);
  // A turn starts only when the nearest place changes; without the lastItem test each move would
  // restart the tween. Leaving the radius keeps the angle. The limit itself is outside: 99.9
  // counts, 100 does not.
  if (!near.place || near.distance >= kSnapRadius || near.place.get() == piece->lastItem) return;
  piece->lastItem = near.place.get();
  rt::Tween::killTweensOf(piece->clip);
  rt::Tween::to(piece->clip, kTurnMs, {{"rotation", near.place->rotation()}});
}

void PizzaGame::onPieceStop(MovedItemEvent& e) {
  if (isDestroyed) return;
  int topping = 0;
  Piece* piece = pieceOf(e.item, topping);
  if (!piece) return;
  if (!items.contains(topping)) {
    piece->clip->setVisible(false);
    return;
  }
  Nearest near = nearest(topping, *piece);
  piece->lastItem = nullptr;
  // Hidden whether or not it fills a place. This also frees the button, as onButtonPress() takes a
  // visible piece for one in use.
  piece->clip->setVisible(false);
  if (near.place && near.distance < kSnapRadius) fill(topping, near.place);
}

// `place` refers to the caller's own Nearest, not to the element in `items`, so it stays valid
// while std::erase removes that element.
void PizzaGame::fill(int topping, const std::shared_ptr<rt::MovieClip>& place) {
  if (auto picture = Art::childAt(place, kToppingChild)) picture->setVisible(true);
  if (auto marker = Art::childAt(place, kMarkerChild)) {
    rt::Tween::to(marker, kMarkerMs, {{"scaleX", kMarkerScale}, {"scaleY", kMarkerScale}, {"alpha", 0}});
  }
  --count;
  SoundCtrller::getInstance().showFxNow(FX_RIGHT);
  std::erase(items[topping], place);
  if (count > 0) return;
  // The buttons go first so that no new drag can begin, then drags on other fingers are let go.
  // COMPLETE is sent last, when buttons, drags and prompt have been stopped.
  listenButtons(false);
  for (auto& piece : pieces) piece.drag.drop();
  MultiDragManager::getInstance().releaseAll();
  DailyTaskController::getInstance().checkTask(DailyTaskController::TASK_MAKE_A_PIZZA);
  OperatorHint::getInstance().stop();
  taskComplete();
}

// The base call ends the teardown: it empties `view` and sets isDestroyed, which the handlers test
// before they act.
void PizzaGame::destroy() {
  cleanup.close();
  for (auto& piece : pieces) piece.drag.drop();
  MultiDragManager::getInstance().releaseAll();
  items.clear();
  SubGame::destroy();
}
