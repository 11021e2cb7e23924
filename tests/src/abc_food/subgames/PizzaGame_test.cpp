/*
 * Plays the pizza game with simulated touches: a press on a button of the bar brings out a piece,
 * which follows the finger, turns near a fitting place and on release either fills that place or
 * disappears. The tests read the layout from the clips on the stage instead of assuming one,
 * because each play takes the next layout from a stored list. Most of them first let the pizza and
 * the bar slide in, as the buttons do not react before that. Filling the last place completes the
 * game.
 */
#include "abc_food/subgames/PizzaGame.h"

#include <gtest/gtest.h>

#include <set>

#include "subgames/Art.h"
#include "subgames/SpokenWord.h"
#include "tests/src/subgames/GameFixture.h"

namespace {

class Pizza : public GameFixture<PizzaGame> {
 protected:
  // Long enough for the pizza and the bar to slide in.
  static constexpr double kArriveMs = 1200;

  Pizza() : GameFixture("swfs/pizza") {}

  void startAndArrive() {
    game->onStart();
    h.wait(kArriveMs);
  }
  std::shared_ptr<rt::MovieClip> pizza() const { return clip->getChild<rt::MovieClip>("pizza"); }
  std::shared_ptr<rt::MovieClip> tools() const { return clip->getChild<rt::MovieClip>("tools"); }
  std::shared_ptr<rt::MovieClip> button(int n) const { return tools()->getChild<rt::MovieClip>("t" + std::to_string(n)); }
  std::shared_ptr<rt::DisplayObject> piece(int n) const { return clip->getChildByName("d" + std::to_string(n)); }
  // The places belong to the layout the pizza clip currently shows, so they are looked up anew on
  // each call and not kept in the fixture.
  std::shared_ptr<rt::DisplayContainer> layoutClip() const {
    return std::dynamic_pointer_cast<rt::DisplayContainer>(Art::childAt(pizza(), 1));
  }
  // The places of the layout in child order, each with its topping.
  std::vector<std::pair<int, std::shared_ptr<rt::MovieClip>>> places() const {
    std::vector<std::pair<int, std::shared_ptr<rt::MovieClip>>> out;
    for (const auto& child : layoutClip()->children()) {
      // toppingOf gives 0 for a name that is not a place, such as the finished pizza's, and such
      // children are left out. Child order is kept because the game uses it to break ties.
      if (int t = PizzaGame::toppingOf(child->name())) out.push_back({t, std::dynamic_pointer_cast<rt::MovieClip>(child)});
    }
    return out;
  }
  std::shared_ptr<rt::MovieClip> firstPlaceOf(int topping) const {
    for (auto& [t, place] : places()) {
      if (t == topping) return place;
    }
    return nullptr;
  }
  // A place holds two parts: the marker at index 0 and the topping at index 1, which stays hidden
  // until the place is filled.
  static bool filled(const std::shared_ptr<rt::MovieClip>& place) { return Art::childAt(place, 1)->visible(); }
  int unusedTopping() const {
    std::set<int> used;
    for (auto& [t, place] : places()) used.insert(t);
    for (int t = 1; t <= PizzaGame::kToppings; ++t) {
      if (!used.count(t)) return t;
    }
    // Toppings count from 1, so 0 reports that the layout uses all of them.
    return 0;
  }
  // Takes topping n from the bar and drags its piece to a stage point, releasing there.
  void dragTopping(int n, rt::Point to, double ms = 300, int id = 1) {
    // The button's position is read at the time of the drag, so the bar must have arrived first.
    rt::Point from = stageOf(*button(n));
    h.drag(from.x, from.y, to.x, to.y, ms, id);
  }
};

struct NameCase {
  const char* name;
  int topping;
};
class PizzaPlaceName : public ::testing::TestWithParam<NameCase> {};

// A number outside the toppings gives 0, as with t7_1, and so does one too large for an int, as
// with t99999999999_1. Text that is not a number is not an error either.
TEST_P(PizzaPlaceName, ReadsTheToppingBeforeTheFirstUnderscore) {
  EXPECT_EQ(PizzaGame::toppingOf(GetParam().name), GetParam().topping);
}
INSTANTIATE_TEST_SUITE_P(Names, PizzaPlaceName,
                         ::testing::Values(NameCase{"t1_1", 1}, NameCase{"t6_12", 6}, NameCase{"t3", 3},
                                           NameCase{"t7_1", 0}, NameCase{"t0_2", 0}, NameCase{"complete", 0},
                                           NameCase{"tx_1", 0}, NameCase{"t_1", 0}, NameCase{"", 0},
                                           NameCase{"t99999999999_1", 0}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n) {
                             // A test name may hold just letters, digits and underscores, so any
                             // other character is replaced. The cast is needed because isalnum is
                             // undefined for negative char values.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return "n_" + n;
                         });

TEST_F(Pizza, BuiltGameHidesThePizzaTheBarThePiecesAndEveryTopping) {
  EXPECT_FALSE(pizza()->visible());
  EXPECT_FALSE(tools()->visible());
  EXPECT_EQ(pizza()->currentFrame(), game->layout());
  auto complete = layoutClip()->getChildByName(PizzaGame::COMPLETE_NAME);
  ASSERT_NE(complete, nullptr);
  EXPECT_FALSE(complete->visible());
  // Apart from the finished picture, each child of the layout clip counts as a place, hence one
  // less than the number of children.
  EXPECT_EQ(game->placesLeft(), layoutClip()->numChildren() - 1);
  for (auto& [t, place] : places()) EXPECT_FALSE(filled(place)) << place->name();
  for (int n = 1; n <= PizzaGame::kToppings; ++n) {
    EXPECT_EQ(button(n)->currentFrame(), n);
    EXPECT_FALSE(piece(n)->visible());
  }
}

// Two plays within one run take the next two layouts of "pizza_data", written or not.
TEST_F(Pizza, EachPlayTakesTheNextLayoutOfTheVariantBag) {
  // The game built by the fixture has already taken a layout, so it is closed and the list is
  // replaced before the two plays that are checked.
  game->destroy();
  rt::Store::open("pizza_data")->data() = {{"version", "1"}, {"list", {5, 2, 3}}};
  for (int expected : {5, 2}) {
    build();
    EXPECT_EQ(game->layout(), expected);
    EXPECT_EQ(pizza()->currentFrame(), expected);
  }
  // Layouts are taken from the front: 5 and 2 have gone, 3 is left for the next play.
  EXPECT_EQ(rt::Store::open("pizza_data")->data()["list"], nlohmann::json({3}));
}

TEST_F(Pizza, StartSlidesThePizzaAndTheBarInAndTheButtonsWorkOnlyOnceTheBarHasArrived) {
  size_t mark = sound->mark();
  game->onStart();
  EXPECT_TRUE(playedSince(mark, PizzaGame::FX_PIZZA_INTRO));
  EXPECT_TRUE(pizza()->visible() && tools()->visible());
  // The bar is placed from the right edge of the visible area, in the clip's own coordinates, so
  // the expected x depends on the screen.
  double right = ScreenSolution::getInstance().getTopRight(*clip).x;
  EXPECT_DOUBLE_EQ(tools()->x(), right + PizzaGame::kToolsStart);
  h.wait(600);
  rt::Point b = stageOf(*button(1));
  h.tap(b.x, b.y);
  EXPECT_FALSE(piece(1)->visible()) << "the bar is still sliding in";
  h.wait(600);
  EXPECT_DOUBLE_EQ(pizza()->x(), PizzaGame::kPizzaX);
  EXPECT_DOUBLE_EQ(pizza()->alpha(), 1);
  EXPECT_DOUBLE_EQ(tools()->x(), right + PizzaGame::kToolsRight);
  // The bar has moved since the first tap, so the button's position must be read again.
  b = stageOf(*button(1));
  size_t later = sound->mark();
  h.press(b.x, b.y);
  EXPECT_TRUE(piece(1)->visible());
  EXPECT_TRUE(playedSince(later, SpokenWord::id("Salami")));
  // The piece appears right under the finger, here the button's own point, before any move.
  EXPECT_NEAR(stageOf(*piece(1)).x, b.x, 1e-9);
  EXPECT_NEAR(stageOf(*piece(1)).y, b.y, 1e-9);
  h.release(b.x + 500, b.y);
  EXPECT_FALSE(piece(1)->visible()) << "dropped far from the pizza it disappears";
}

// A piece released less than 100 px from a free place of its topping fills it; at 100 px it disappears.
struct SnapCase {
  double dx, dy;
  bool fills;
};
class PizzaSnap : public Pizza, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PizzaSnap, ReleaseNearAFreePlaceFillsIt) {
  startAndArrive();
  // The pair is copied out of the temporary list. Binding by reference would leave both names
  // dangling after this line.
  auto [topping, place] = places().front();
  rt::Point p = stageOf(*place);
  size_t mark = sound->mark();
  int before = game->placesLeft();
  dragTopping(topping, {p.x + GetParam().dx, p.y + GetParam().dy});
  // The dragged piece is hidden in both outcomes; on a hit the place shows its own topping
  // instead.
  EXPECT_FALSE(piece(topping)->visible());
  EXPECT_EQ(filled(place), GetParam().fills);
  EXPECT_EQ(game->placesLeft(), before - (GetParam().fills ? 1 : 0));
  EXPECT_EQ(playedSince(mark, PizzaGame::FX_RIGHT), GetParam().fills);
  if (GetParam().fills) {
    // Lets the marker's animation run out: it grows to twice its size while fading to nothing.
    h.wait(600);
    auto marker = Art::childAt(place, 0);
    EXPECT_DOUBLE_EQ(marker->scaleX(), 2);
    EXPECT_DOUBLE_EQ(marker->alpha(), 0);
  }
}
INSTANTIATE_TEST_SUITE_P(Radius, PizzaSnap,
                         ::testing::Values(SnapCase{0, 0, true}, SnapCase{99, 0, true}, SnapCase{0, -99, true},
                                           SnapCase{100, 0, false}, SnapCase{0, 100, false},
                                           SnapCase{71, 71, false}),
                         [](const auto& info) {
                           auto px = [](double d) {
                             int v = static_cast<int>(d);
                             // A minus sign is not allowed in a test name, so -99 becomes minus99.
                             return (v < 0 ? "minus" : "") + std::to_string(v < 0 ? -v : v);
                           };
                           return "dx" + px(info.param.dx) + "_dy" + px(info.param.dy) +
                                  (info.param.fills ? "_fills" : "_disappears");
                         });

TEST_F(Pizza, AToppingTheLayoutDoesNotUseNeverTurnsAndDisappears) {
  startAndArrive();
  int unused = unusedTopping();
  // Without a topping left out there would be nothing to test, so the test stops here.
  ASSERT_NE(unused, 0) << "every layout leaves some topping out";
  int before = game->placesLeft();
  rt::Point from = stageOf(*button(unused));
  h.press(from.x, from.y);
  for (auto& [t, place] : places()) {
    rt::Point p = stageOf(*place);
    h.move(p.x, p.y);
    // Gives a turn time to begin at each place; the angle must still be 0, since places of other
    // toppings do not attract this piece.
    h.frames(20);
    EXPECT_DOUBLE_EQ(piece(unused)->rotation(), 0);
  }
  rt::Point last = stageOf(*places().back().second);
  // Even a release exactly on a place fills nothing when the topping differs.
  h.release(last.x, last.y);
  EXPECT_FALSE(piece(unused)->visible());
  EXPECT_EQ(game->placesLeft(), before);
  // The button stays in the bar and can be used again.
  h.press(from.x, from.y);
  EXPECT_TRUE(piece(unused)->visible());
  h.release(from.x, from.y);
}

TEST_F(Pizza, PieceTurnsToTheAngleOfThePlaceItComesNearAndKeepsItWhenItMovesAway) {
  startAndArrive();
  // A topping with two places of different angles.
  int topping = 0;
  std::shared_ptr<rt::MovieClip> a, b;
  for (auto& [t, place] : places()) {
    // The first place of a topping is compared with a later one. It is skipped when both are the
    // same clip or share an angle, as no turn could then be seen.
    if (auto first = firstPlaceOf(t); first != place && first->rotation() != place->rotation()) {
      topping = t, a = first, b = place;
      break;
    }
  }
  ASSERT_NE(topping, 0);
  rt::Point from = stageOf(*button(topping));
  h.press(from.x, from.y);
  // Returning to the first place shows that the piece turns again each time, and leaves it at a's
  // angle for the check away from the pizza.
  for (auto& target : {a, b, a}) {
    rt::Point p = stageOf(*target);
    // 30 px beside the place is near enough to turn the piece, so it need not lie exactly on it.
    h.move(p.x + 30, p.y);
    h.wait(400);
    EXPECT_NEAR(piece(topping)->rotation(), target->rotation(), 1e-9) << target->name();
  }
  h.move(from.x, from.y);
  h.wait(400);
  EXPECT_NEAR(piece(topping)->rotation(), a->rotation(), 1e-9) << "away from the pizza it keeps its angle";
  h.release(from.x, from.y);
}

// Two free places of one topping at the same distance: the first of the layout clip's child order fills.
TEST_F(Pizza, OfTwoPlacesAtTheSameDistanceTheEarlierFills) {
  startAndArrive();
  std::shared_ptr<rt::MovieClip> a, b;
  int topping = 0;
  for (auto& [t, place] : places()) {
    if (auto first = firstPlaceOf(t); first != place) {
      topping = t, a = first, b = place;
      break;
    }
  }
  ASSERT_NE(topping, 0);
  b->setPosition(a->x() + 120, a->y());  // b after a in child order, 60 px either side of the release point
  rt::Point p = stageOf(*a);
  // Both places are 60 px away, inside the 100 px radius, so either could be filled and just the
  // child order decides.
  dragTopping(topping, {p.x + 60, p.y});
  EXPECT_TRUE(filled(a));
  EXPECT_FALSE(filled(b));
}

TEST_F(Pizza, OnceEveryPlaceOfAToppingIsFilledFurtherPiecesOfItDisappear) {
  startAndArrive();
  auto [topping, first] = places().front();
  std::vector<std::shared_ptr<rt::MovieClip>> own;
  for (auto& [t, place] : places()) {
    if (t == topping) own.push_back(place);
  }
  // Each piece is released exactly on its place, so the nearest free place is the intended one.
  for (auto& place : own) dragTopping(topping, stageOf(*place));
  int left = game->placesLeft();
  size_t mark = sound->mark();
  // The target is already filled and no other place of this topping is free, so even a perfect
  // drop changes neither the count nor the sounds.
  dragTopping(topping, stageOf(*own.front()));
  EXPECT_FALSE(piece(topping)->visible());
  EXPECT_EQ(game->placesLeft(), left);
  EXPECT_FALSE(playedSince(mark, PizzaGame::FX_RIGHT));
}

TEST_F(Pizza, ASecondPressOnAButtonWhosePieceIsOutIsIgnored) {
  startAndArrive();
  rt::Point b = stageOf(*button(2));
  // The last argument is the touch id. The piece belongs to touch 1, and moves or releases of
  // touch 2 must not affect it.
  h.press(b.x, b.y, 1);
  h.move(b.x - 300, b.y, 1);
  size_t mark = sound->mark();
  h.press(b.x, b.y, 2);
  // A press that was accepted would say the topping's word, so silence shows that it was ignored.
  EXPECT_TRUE(played(mark).empty());
  h.move(b.x - 300, b.y + 200, 2);
  EXPECT_NEAR(stageOf(*piece(2)).y, b.y, 1e-9) << "the piece stays on the first finger";
  h.release(b.x, b.y + 200, 2);
  EXPECT_TRUE(piece(2)->visible());
  h.release(b.x - 300, b.y, 1);
  EXPECT_FALSE(piece(2)->visible());
}

TEST_F(Pizza, FillingTheLastPlaceReportsTheDailyTaskAndCompletesOnce) {
  // The result is not used here; what matters is checked next: the task must still be open, or its
  // completion at the end would prove nothing.
  todaysTasks({11, 2, 3});
  ASSERT_FALSE(taskDone(DailyTaskController::TASK_MAKE_A_PIZZA));
  startAndArrive();
  // One list taken at the start serves the whole loop, since filling a place does not change its
  // name or position.
  auto all = places();
  for (size_t i = 0; i < all.size(); ++i) {
    // Checked before each drop, so a completion that comes before the last place is filled is
    // caught.
    EXPECT_EQ(events.completes, 0);
    dragTopping(all[i].first, stageOf(*all[i].second));
    EXPECT_TRUE(filled(all[i].second)) << all[i].second->name();
  }
  EXPECT_EQ(game->placesLeft(), 0);
  EXPECT_EQ(events.completes, 1);
  EXPECT_TRUE(taskDone(DailyTaskController::TASK_MAKE_A_PIZZA));
  // The buttons are dead now.
  rt::Point b = stageOf(*button(1));
  h.tap(b.x, b.y);
  EXPECT_FALSE(piece(1)->visible());
  // Leaves time for a late second report, which would raise the count above 1.
  h.wait(2000);
  EXPECT_EQ(events.completes, 1);
}

TEST_F(Pizza, ClosedDuringADragTheDragDoesNothingAndTheSoundsStop) {
  startAndArrive();
  auto [topping, place] = places().front();
  rt::Point from = stageOf(*button(topping));
  h.press(from.x, from.y);
  h.move(from.x - 100, from.y);
  // The word must be sounding at this point, or its absence after destroy would show nothing.
  // Words count from 0 and toppings from 1.
  ASSERT_NE(SoundCtrller::getInstance().liveFx(SpokenWord::id(PizzaGame::words[topping - 1])), nullptr);
  size_t mark = sound->mark();
  game->destroy();
  EXPECT_EQ(SoundCtrller::getInstance().liveFx(SpokenWord::id(PizzaGame::words[topping - 1])), nullptr);
  rt::Point p = stageOf(*place);
  // The finger is still down when the game closes. Its move and release over a fitting free place
  // must not fill it, make a sound or complete the game.
  h.move(p.x, p.y);
  h.release(p.x, p.y);
  EXPECT_FALSE(filled(place));
  EXPECT_TRUE(played(mark).empty());
  EXPECT_EQ(events.completes, 0);
  // The fixture's hold on the game is given up only after the touch has ended, so the release
  // above still met an existing, closed game.
  game.reset();
}

}  // namespace
