/*
 * Drives drags with simulated fingers or a mouse and checks which piece follows which pointer. A
 * press on a piece reaches the small game, which builds an item from the view, the pointer id and
 * the grip and hands it to the manager. From then on the manager moves that item with its own
 * pointer, and on release stops and drops it. The manager needs its stage before items are added.
 * The game keeps its own references to the items, so a dropped one can still be inspected.
 */
#include "controller/MultiDragManager.h"

#include <gtest/gtest.h>

#include "tests/src/controller/PointerProbe.h"

namespace {

// A little game: pressing a piece grabs it with the pressing finger, keeping the grip.
struct DragGame : rt::Object {
  MultiDragManager& manager;
  std::vector<std::shared_ptr<MovedItem>> grabbed;
  std::vector<std::string> stops;  // names of the pieces whose onStop ran
  int moves = 0;

  explicit DragGame(MultiDragManager& m) : manager(m) {}

  void onPress(rt::PointerEvent& e) {
    auto* piece = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    auto view = std::static_pointer_cast<rt::DisplayObject>(piece->shared_from_this());
    auto item = std::make_shared<MovedItem>(std::make_shared<MovedItemCallback>(rt::slot(&DragGame::onItemMove, this),
                                                                                rt::slot(&DragGame::onItemStop, this)));
    item->view = view;
    item->touchedPointId = MouseTouch::touchId(e);
    // The grip must be in the same space as the piece's x and y, which is the parent's, so the
    // stage point is converted before subtracting. A press at (150, 150) on a piece at (100, 100)
    // gives a grip of (50, 50).
    rt::Point p = piece->parent()->globalToLocal(MouseTouch::stagePoint(e));
    item->offset = {p.x - piece->x(), p.y - piece->y()};
    grabbed.push_back(item);
    manager.addItem(item);
  }
  void onItemMove(MovedItemEvent&) { ++moves; }
  void onItemStop(MovedItemEvent& e) {
    auto v = e.item->view.lock();
    // The item does not keep its view alive, so the lock can come back empty; such a stop is
    // recorded as "?".
    stops.push_back(v ? v->name() : "?");
  }
};

struct MultiDrag : ::testing::Test {
  rt::Harness h;
  std::shared_ptr<MultiDragManager> manager = std::make_shared<MultiDragManager>();
  DragGame game{*manager};
  std::shared_ptr<rt::DisplayContainer> apple, pear;

  void setUpInput(bool touch) {
    // This runs before the pieces register, because the touch setting decides whether a MOUSE_DOWN
    // registration made through MouseTouch hears touches or the mouse.
    MouseTouch::init(h.stage(), "Android", touch);
    manager->setStage(h.stagePtr());
    apple = addSquare(h, 100, 100);
    apple->setName("apple");
    pear = addSquare(h, 500, 100);
    pear->setName("pear");
    for (auto& piece : {apple, pear}) {
      MouseTouch::addEventListener(*piece, rt::PointerEvent::MOUSE_DOWN, rt::slot(&DragGame::onPress, &game));
    }
  }
};

}  // namespace

TEST_F(MultiDrag, TwoFingersDragTwoItemsEachByItsOwnFinger) {
  setUpInput(true);
  h.press(110, 120, 1);  // grip (10, 20) on the apple
  h.press(550, 150, 2);  // grip (50, 50) on the pear
  ASSERT_EQ(manager->items().size(), 2u);
  EXPECT_TRUE(manager->dragging());

  h.move(300, 400, 2);
  // The new position is the finger less the grip: 300 - 50 = 250 across and 400 - 50 = 350 down.
  EXPECT_DOUBLE_EQ(pear->x(), 250);
  EXPECT_DOUBLE_EQ(pear->y(), 350);
  EXPECT_DOUBLE_EQ(apple->x(), 100);  // the other finger did not move

  h.move(210, 220, 1);
  EXPECT_DOUBLE_EQ(apple->x(), 200);
  EXPECT_DOUBLE_EQ(apple->y(), 200);
  EXPECT_EQ(game.moves, 2);

  h.release(210, 220, 1);  // lifting one finger ends only its item
  EXPECT_EQ(game.stops, (std::vector<std::string>{"apple"}));
  ASSERT_EQ(manager->items().size(), 1u);
  EXPECT_EQ(manager->items()[0]->touchedPointId, 2);
  EXPECT_TRUE(game.grabbed[0]->view.expired());  // destroyed: view and callback forgotten
  EXPECT_EQ(game.grabbed[0]->callback, nullptr);

  h.move(700, 700, 1);  // that finger is no longer followed
  h.move(400, 400, 2);
  EXPECT_DOUBLE_EQ(apple->x(), 200);
  EXPECT_DOUBLE_EQ(pear->x(), 350);

  h.release(400, 400, 2);
  EXPECT_EQ(game.stops, (std::vector<std::string>{"apple", "pear"}));
  EXPECT_TRUE(manager->items().empty());
  EXPECT_FALSE(manager->dragging());
}

TEST_F(MultiDrag, MouseItemsCarryTheMouseIdAndFollowTheMouse) {
  setUpInput(false);
  h.press(150, 150);
  ASSERT_EQ(manager->items().size(), 1u);
  EXPECT_EQ(manager->items()[0]->touchedPointId, MouseTouch::MOUSE_ID);
  h.move(250, 350);
  EXPECT_DOUBLE_EQ(apple->x(), 200);
  EXPECT_DOUBLE_EQ(apple->y(), 300);
  h.release(250, 350);
  EXPECT_EQ(game.stops, (std::vector<std::string>{"apple"}));
  EXPECT_FALSE(manager->dragging());
}

TEST_F(MultiDrag, ReleaseAllStopsFollowingAndDropsWithoutStopCalls) {
  setUpInput(true);
  h.press(150, 150, 1);
  h.press(550, 150, 2);
  manager->releaseAll();
  h.move(300, 300, 1);
  h.move(800, 300, 2);
  EXPECT_DOUBLE_EQ(apple->x(), 100);
  EXPECT_DOUBLE_EQ(pear->x(), 500);
  // Both items stay listed after releaseAll. They no longer follow their fingers, but it takes a
  // later release to clear them out.
  EXPECT_EQ(manager->items().size(), 2u);

  h.press(1000, 1000, 3);  // a third finger on nothing, lifted: drops every marked item
  h.release(1000, 1000, 3);
  EXPECT_TRUE(game.stops.empty());
  EXPECT_TRUE(manager->items().empty());
  EXPECT_FALSE(manager->dragging());
}

TEST_F(MultiDrag, RemovedItemNoLongerMovesNorStops) {
  setUpInput(true);
  h.press(150, 150, 1);
  manager->removeItem(game.grabbed[0]);
  h.move(400, 400, 1);
  h.release(400, 400, 1);
  EXPECT_DOUBLE_EQ(apple->x(), 100);
  EXPECT_TRUE(game.stops.empty());
  EXPECT_FALSE(game.grabbed[0]->view.expired());  // taken out, not destroyed
  EXPECT_FALSE(manager->dragging());              // that release left the list empty
}

TEST_F(MultiDrag, AGoneReceiverIsNotCalled) {
  setUpInput(true);
  auto other = std::make_shared<DragGame>(*manager);
  auto item = std::make_shared<MovedItem>(std::make_shared<MovedItemCallback>(
      rt::slot(&DragGame::onItemMove, other.get()), rt::slot(&DragGame::onItemStop, other.get())));
  item->view = apple;
  // The id is set by hand because no piece is pressed here: (900, 900) lies outside both squares,
  // so the game creates no item of its own for finger 5.
  item->touchedPointId = 5;
  manager->addItem(item);
  other.reset();  // the game is gone while its piece is held
  h.press(900, 900, 5);
  h.move(300, 300, 5);
  h.release(300, 300, 5);
  // Moving the view does not depend on the receiver being alive. No grip was set, so x lands on
  // the finger's own 300.
  EXPECT_DOUBLE_EQ(apple->x(), 300);
  EXPECT_TRUE(manager->items().empty());
}

TEST(MultiDragManager, WithoutAStageNothingIsDragged) {
  MultiDragManager manager;
  manager.addItem(std::make_shared<MovedItem>());
  EXPECT_TRUE(manager.items().empty());
}
