/*
 * Exercises a single dragged item by calling its move and stop methods directly, with no stage or
 * pointer input. The watcher's two methods are bound as slots in the item's callback and record
 * the item and point of each event, so a test can compare where the view went with what the
 * callback was told.
 */
#include "controller/MovedItem.h"

#include <gtest/gtest.h>

#include "runtime/display/DisplayContainer.h"

namespace {

struct Watcher : rt::Object {
  std::vector<std::pair<MovedItem*, rt::Point>> moves, stops;
  void onMove(MovedItemEvent& e) { moves.emplace_back(e.item, e.point); }
  void onStop(MovedItemEvent& e) { stops.emplace_back(e.item, e.point); }
};

}  // namespace

TEST(MovedItem, PlacesTheViewInItsScaledParentMinusTheGrip) {
  auto layer = std::make_shared<rt::DisplayContainer>();
  layer->setPosition(100, 50);
  layer->setScale(2);
  auto view = std::make_shared<rt::DisplayContainer>();
  layer->addChild(view);
  Watcher w;
  auto callback = std::make_shared<MovedItemCallback>(rt::slot(&Watcher::onMove, &w), rt::slot(&Watcher::onStop, &w));
  MovedItem item(callback);
  item.view = view;
  item.offset = {5, 5};

  // The layer turns the stage point into ((300 - 100) / 2, (250 - 50) / 2) = (100, 100). The grip
  // (5, 5) is in the layer's units, so it comes off after the scaling and leaves (95, 95).
  item.onMove({300, 250});
  EXPECT_DOUBLE_EQ(view->x(), 95);
  EXPECT_DOUBLE_EQ(view->y(), 95);
  ASSERT_EQ(w.moves.size(), 1u);
  EXPECT_EQ(w.moves[0].first, &item);
  EXPECT_DOUBLE_EQ(w.moves[0].second.x, 300);  // the callback gets the stage point

  item.onStop({310, 260});
  ASSERT_EQ(w.stops.size(), 1u);
  EXPECT_DOUBLE_EQ(view->x(), 95);  // a stop does not move the view

  EXPECT_EQ(callback->thisObj(), &w);
  item.destroy();
  EXPECT_FALSE(callback->onMove);
  EXPECT_FALSE(callback->onStop);
  EXPECT_EQ(callback->thisObj(), nullptr);
  item.onMove({0, 0});  // nothing left: no move, no call
  EXPECT_DOUBLE_EQ(view->x(), 95);
  EXPECT_EQ(w.moves.size(), 1u);
}

TEST(MovedItem, ACallbackMayOmitEitherFunction) {
  Watcher w;
  MovedItem item(std::make_shared<MovedItemCallback>(rt::Slot{}, rt::slot(&Watcher::onStop, &w)));
  item.onMove({1, 2});
  item.onStop({3, 4});
  EXPECT_TRUE(w.moves.empty());
  EXPECT_EQ(w.stops.size(), 1u);
}
