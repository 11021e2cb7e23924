/*
 * Checks a map whose islands stand on a ring that a drag turns and a release snaps into place. The
 * fixture puts one map on the stage, turns pointer input into taps and drags measured in degrees,
 * and reads back angles, draw order, sounds and GO_PART events. A tap on the front island sends
 * the event, while a tap on another island turns that one to the front. A snap needs ticks to
 * finish, so tests call settle before they look at where the ring rests.
 */
#include "ui/MapView.h"

#include <cmath>
#include <numbers>

#include "events/ExEvent.h"
#include "runtime/display/Stage.h"
#include "tests/src/ui/StartArtFixture.h"

namespace {

constexpr double kDegEps = 1e-6;
constexpr double kPxPerDeg = MapView::kDragPxPerTurn / MapView::kDragTurnDeg;
// A point of the stage far from every island and below the title strip.
constexpr double kGroundX = 100, kGroundY = 1050;

double deg(double rad) { return rad * 180 / std::numbers::pi; }

class Map : public StartArtFixture {
 protected:
  void SetUp() override {
    StartArtFixture::SetUp();
    map = make<MapView>("MapView");
    ASSERT_TRUE(map);
    h.stage().addChild(map);
    goPart.listen(h.stage(), MapView::GO_PART);
  }

  const MapOption& option(const std::string& name) const {
    // An option may have no view, so the view is checked before its name is read.
    for (const auto& o : map->options())
      if (o.view() && o.view()->name() == name) return o;
    ADD_FAILURE() << "no option " << name;
    return map->options().front();
  }
  double angle(const std::string& name) const { return deg(option(name).angle()); }
  std::string frontName() const { return map->front()->view()->name(); }
  rt::Point centreOf(const std::string& name) const { return rt::Harness::centreOf(*option(name).view()); }

  // Ticks until the snap ends; the number of ticks it took.
  int settle() {
    // The limit keeps a snap that never ends from hanging the test. The longest turn checked here
    // takes 28 ticks.
    int ticks = 0;
    while (map->snapping() && ticks < 200) h.frames(1), ++ticks;
    return ticks;
  }
  void tapAt(rt::Point p) {
    h.press(p.x, p.y);
    h.release(p.x, p.y);
  }
  void tapIsland(const std::string& name) { tapAt(centreOf(name)); }
  // A sideways drag along the ground turning the ring by `degrees` (positive: clockwise, a drag to the
  // left), released without a frame in between.
  void turnBy(double degrees) {
    const double dx = -degrees * kPxPerDeg;
    // Starts near the side the drag leads away from, so that long turns stay on the stage: 80
    // degrees run from 1600 to about 667, and -50 degrees from 300 to about 883.
    const double x0 = dx > 0 ? 300 : 1600;
    h.press(x0, kGroundY);
    for (int step = 1; step <= 4; ++step) h.move(x0 + dx * step / 4, kGroundY);
    h.release(x0 + dx, kGroundY);
  }
  // Brings a sum of angles into the range the options use, so the two can be compared: 90 + 144 =
  // 234 becomes -126.
  static double wrapped(double degrees) { return deg(MapOption::inRange(degrees * std::numbers::pi / 180)); }

  std::shared_ptr<MapView> map;
  EventCount goPart;
};

}  // namespace

TEST_F(Map, StartsWithTheAnimalIslandInFront) {
  struct Case {
    const char* island;
    double angle, factor;
  };
  // The factor falls evenly from 1 at the front, by 1 for every 90 degrees away from it. At 18 an
  // island is 72 degrees off, which gives 1 - 0.8 = 0.2; at -54 it is 144 degrees off, which gives
  // 1 - 1.6 = -0.6.
  for (Case c : {Case{"c3", 90, 1}, Case{"c1", 162, 0.2}, Case{"c2", 18, 0.2}, Case{"c4", -54, -0.6},
                 Case{"c6", -126, -0.6}, Case{"earth", 0, 0}}) {
    SCOPED_TRACE(c.island);
    EXPECT_NEAR(angle(c.island), c.angle, kDegEps);
    EXPECT_NEAR(option(c.island).factor(), c.factor, 1e-9);
  }
  EXPECT_EQ(frontName(), "c3");
  auto layer = h.find("*/optionView");
  ASSERT_TRUE(layer);
  auto views = std::dynamic_pointer_cast<rt::DisplayContainer>(layer);
  // The draw order follows the factor, lowest first: two islands at -0.6, the earth at 0, two
  // islands at 0.2 and the front one at 1.
  ASSERT_EQ(views->numChildren(), 6);
  EXPECT_EQ(views->getChildAt(5)->name(), "c3");     // drawn last, over the others
  EXPECT_EQ(views->getChildAt(2)->name(), "earth");  // behind the side islands, over the back ones
  EXPECT_NEAR(option("c3").view()->y(), 210, 1e-9);
  EXPECT_NEAR(option("c3").view()->scaleX(), 1.2, 1e-9);
}

TEST_F(Map, SetUpFitsTheCanvasPlacesTheTitleAndHidesTheDecorations) {
  EXPECT_EQ(map->x(), -215);
  EXPECT_EQ(map->y(), -180);
  // With the map at y -180 and scale 1, the top of the stage is map y 180. The title stands half
  // way between that and 461, at 320.5.
  EXPECT_NEAR(map->child("title")->y(), (180 + 461) / 2.0, 1e-9);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(map->child("o" + std::to_string(i))->visible()) << i;
}

TEST_F(Map, AResizeFitsTheMapAgainSoEveryIslandStaysOnTheStage) {
  h.stage().resize(1440, 1080);  // 4:3: scale 0.75, the design frame fills the width
  EXPECT_DOUBLE_EQ(map->scaleX(), 0.75);
  EXPECT_DOUBLE_EQ(map->scaleY(), 0.75);
  EXPECT_DOUBLE_EQ(map->x(), -215 * 0.75);
  // At 0.75 the design frame is 810 high and leaves 135 above it. The map begins 180 * 0.75 = 135
  // higher than the frame, so the two cancel out.
  EXPECT_DOUBLE_EQ(map->y(), 0);
  EXPECT_NEAR(map->child("title")->y(), 461 / 2.0, 1e-9) << "the title follows the new top of the stage";
  for (const char* island : {"c1", "c2", "c3", "c4", "c6"}) {
    rt::Rect box = option(island).view()->getBounds(&h.stage());
    EXPECT_GE(box.x, 0) << island;
    EXPECT_LE(box.x + box.width, 1440) << island;
  }
}

TEST_F(Map, TitleIsDecorThatTakesNoPress) {
  h.frames(2);
  auto title = map->child("title");
  rt::Point p = rt::Harness::centreOf(*title);
  EXPECT_FALSE(std::dynamic_pointer_cast<rt::DisplayContainer>(title)->contains(h.stage().hitTarget(p.x, p.y).get()));
}

TEST_F(Map, IslandNamesFollowTheDisplayLanguage) {
  for (int lang : {GameData::LANG_EN, GameData::LANG_ZH}) {
    SCOPED_TRACE(lang);
    GameData::lang = lang;
    auto fresh = make<MapView>("MapView");
    h.stage().addChild(fresh);
    h.frames(2);
    auto name = std::dynamic_pointer_cast<rt::MovieClip>(h.find("*/c2/name"));
    ASSERT_TRUE(name);
    // The language value doubles as the frame number of the name clip.
    EXPECT_EQ(name->currentFrame(), lang);
    h.stage().removeChild(fresh);
  }
}

TEST_F(Map, PressInTheTitleStripStartsNothing) {
  // These 700 px would turn the ring by 60 degrees if the press had been on the ground.
  h.drag(1500, 190 - 180, 800, 190 - 180, 200);  // map y 190
  EXPECT_NEAR(angle("c3"), 90, kDegEps);
  EXPECT_FALSE(map->snapping());
}

TEST_F(Map, DragTurnsTheRingWithTheFinger) {
  h.press(1600, kGroundY);
  h.move(1600 - 350, kGroundY);  // 350 px to the left: the front island moves left, 30 degrees clockwise
  EXPECT_NEAR(angle("c3"), 120, kDegEps);
  // 162 + 30 = 192 passes the half turn and is kept as -168.
  EXPECT_NEAR(angle("c1"), -168, kDegEps);
  // The decoration moves with the finger pixel for pixel, from x 420, even though it is hidden.
  EXPECT_NEAR(map->child("o1")->x() - 420, -350, 1e-9);
}

TEST_F(Map, SmallDragOverEmptyGroundIsUndone) {
  const size_t mark = sound->mark();
  turnBy(9);
  EXPECT_NEAR(angle("c3"), 99, 1e-6);
  settle();
  EXPECT_NEAR(angle("c3"), 90, 1e-6);
  EXPECT_EQ(goPart.count, 0);
  // Going back counts as a snap too, so the front island's name is said again.
  EXPECT_EQ(played(mark), std::vector<std::string>{"FX_MAP_ANIMALS"});
}

TEST_F(Map, DragOfTenDegreesOrMoreSnapsTheFrontMostIslandToTheFront) {
  struct Case {
    double turn;
    const char* front;
    const char* sound;
  };
  // Neighbours are 72 degrees apart, so the front changes once a turn passes 36. After -30, c3 is
  // 30 degrees off and c1 is 42, so c3 returns; after -50, c3 is 50 off and c1 only 22, so c1
  // wins.
  for (Case c : {Case{11, "c3", "FX_MAP_ANIMALS"}, Case{-30, "c3", "FX_MAP_ANIMALS"}, Case{-50, "c1", "FX_MAP_ABC"},
                 Case{80, "c2", "FX_MAP_FOOD"}}) {
    SCOPED_TRACE(c.turn);
    const size_t mark = sound->mark();
    turnBy(c.turn);
    settle();
    EXPECT_EQ(frontName(), c.front);
    EXPECT_NEAR(angle(c.front), 90, 1e-6);
    EXPECT_EQ(played(mark), std::vector<std::string>{c.sound});
    EXPECT_EQ(goPart.count, 0);
    if (frontName() != "c3") tapIsland("c3"), settle();  // back to the start for the next case
    ASSERT_EQ(frontName(), "c3");
  }
}

TEST_F(Map, TapOnTheFrontIslandSendsGoPartAndSaysItsNameNextTick) {
  const size_t mark = sound->mark();
  h.press(centreOf("c3").x, centreOf("c3").y);
  h.release(centreOf("c3").x, centreOf("c3").y);
  ASSERT_EQ(goPart.count, 1);
  auto* event = dynamic_cast<ExEvent*>(goPart.last.get());
  ASSERT_TRUE(event);
  EXPECT_TRUE(event->bubbles());
  EXPECT_EQ(event->_data["idx"], 3);
  // The release has sent the event, but no frame has run since, so the name is still to come.
  EXPECT_TRUE(played(mark).empty());
  h.frames(1);
  EXPECT_EQ(played(mark), std::vector<std::string>{"FX_MAP_ANIMALS"});
  EXPECT_FALSE(map->snapping());
}

TEST_F(Map, TapOnAnotherIslandTurnsItToTheFront) {
  struct Case {
    const char* island;
    double turn;
    int ticks;
    const char* sound;
  };
  // 72 degrees at 0.09 rad a tick take 14 ticks; 144 degrees take 28.
  for (Case c : {Case{"c2", 72, 14, "FX_MAP_FOOD"}, Case{"c1", -72, 14, "FX_MAP_ABC"},
                 Case{"c4", 144, 28, "FX_MAP_MOVIE"}, Case{"c6", -144, 28, nullptr}}) {
    SCOPED_TRACE(c.island);
    const double c3Before = angle("c3");
    const size_t mark = sound->mark();
    tapIsland(c.island);
    EXPECT_TRUE(map->snapping());
    EXPECT_EQ(settle(), c.ticks);
    EXPECT_EQ(frontName(), c.island);
    EXPECT_NEAR(angle(c.island), 90, 1e-6);
    // The ring takes the shorter way round: c6 goes from -126 to the front by -144 rather than
    // +216, which carries c3 from 90 to -54.
    EXPECT_NEAR(angle("c3"), wrapped(c3Before + c.turn), 1e-6);
    EXPECT_EQ(played(mark), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    EXPECT_EQ(goPart.count, 0);
    tapIsland("c3");
    settle();
  }
}

TEST_F(Map, EachFrontIslandEntersItsPart) {
  struct Case {
    const char* island;
    int idx;  // 0: no event
  };
  for (Case c : {Case{"c1", 1}, Case{"c2", 2}, Case{"c3", 3}, Case{"c4", 0}, Case{"c6", 6}}) {
    SCOPED_TRACE(c.island);
    tapIsland(c.island);
    settle();
    // Taken after the first tap, which only turned the island to the front, so that just the
    // second tap is measured.
    const int before = goPart.count;
    tapIsland(c.island);
    if (c.idx == 0) {
      EXPECT_EQ(goPart.count, before);  // the cartoon catalogue is not built yet
    } else {
      ASSERT_EQ(goPart.count, before + 1);
      EXPECT_EQ(dynamic_cast<ExEvent&>(*goPart.last)._data["idx"], c.idx);
    }
    settle();
  }
}

TEST_F(Map, TapOnTheEarthOnlyUndoesTheSmallDrag) {
  const size_t mark = sound->mark();
  // The earth is not part of the ring's choice: the tap ends like a small drag, with the old front
  // island settling and being named again.
  tapIsland("earth");
  settle();
  EXPECT_EQ(frontName(), "c3");
  EXPECT_NEAR(angle("c3"), 90, 1e-6);
  EXPECT_EQ(goPart.count, 0);
  EXPECT_EQ(played(mark), std::vector<std::string>{"FX_MAP_ANIMALS"});
}

TEST_F(Map, PressDuringTheSnapStopsItSilently) {
  tapIsland("c2");
  // Nine ticks of 0.09 rad are about 46 of the 72 degrees. That leaves c2 some 26 degrees from the
  // front and c3 some 46, so the later release picks c2.
  h.frames(9);  // c2 has come more than half way
  const double stoppedAt = angle("c2");
  const size_t mark = sound->mark();
  h.press(kGroundX, kGroundY);
  EXPECT_FALSE(map->snapping());
  h.frames(30);
  EXPECT_NEAR(angle("c2"), stoppedAt, 1e-9);
  EXPECT_TRUE(played(mark).empty());
  h.release(kGroundX, kGroundY);
  settle();
  EXPECT_EQ(frontName(), "c2");  // the nearer island snaps in
}

TEST_F(Map, ASecondFingerTakesTheDragOver) {
  h.press(1600, kGroundY, 1);
  // The second press sets a new starting point, so the turn is measured from x 1000 and not from
  // the first finger's 1600.
  h.press(1000, kGroundY, 2);
  h.move(1600 - 350, kGroundY, 1);  // the first finger is no longer heard
  EXPECT_NEAR(angle("c3"), 90, kDegEps);
  h.move(1000 - 350, kGroundY, 2);
  EXPECT_NEAR(angle("c3"), 120, kDegEps);
  h.release(1600 - 350, kGroundY, 1);
  EXPECT_FALSE(map->snapping());
  h.release(1000 - 350, kGroundY, 2);
  EXPECT_TRUE(map->snapping());
}

TEST_F(Map, ReleaseOffTheStageStartsNoSnap) {
  h.press(1600, kGroundY);
  h.move(1600 - 350, kGroundY);
  // Leaving the stage in the middle of a drag ends the drag but keeps the turn made so far, so c3
  // is still at 120 below.
  h.stage().removeChild(map);
  h.release(1600 - 350, kGroundY);
  EXPECT_FALSE(map->snapping());
  h.stage().addChild(map);
  h.move(1000, kGroundY);  // the stage listeners are gone
  EXPECT_NEAR(angle("c3"), 120, kDegEps);
}

TEST_F(Map, SnapGoesOnOffTheStageAndStillSpeaks) {
  const size_t mark = sound->mark();
  tapIsland("c2");
  h.stage().removeChild(map);
  // The turn of 72 degrees takes 14 ticks, so 20 are enough even with the map off the stage.
  h.frames(20);
  EXPECT_FALSE(map->snapping());
  EXPECT_NEAR(angle("c2"), 90, 1e-6);
  EXPECT_EQ(played(mark), std::vector<std::string>{"FX_MAP_FOOD"});
}

TEST_F(Map, TurnAndOrderSurviveLeavingAndComingBack) {
  tapIsland("c1");
  settle();
  h.stage().removeChild(map);
  h.stage().addChild(map);
  EXPECT_EQ(frontName(), "c1");
  EXPECT_NEAR(angle("c1"), 90, 1e-6);
  // Joining the stage again leaves the map in its usual place, with no offset added twice.
  EXPECT_EQ(map->x(), -215);
}
