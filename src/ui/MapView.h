#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "ui/FitOnStage.h"
#include "vo/Eclipse.h"
#include "vo/MapOption.h"

// The home screen: five islands on an ellipse around a static earth (the art's `optionView` with `c1`, `c2`,
// `c3`, `c4`, `c6` and `earth`, the title `title`, hidden decorations `o1` to `o5`). One instance
// (getInstance, built from the main package's "MapView" symbol); the shell adds and removes it, and the
// ring's turn and depth order survive every visit.
//
// While on the stage the map is fitted to the page canvas, and fitted again after every resize of the
// window (a desktop window can change shape at any time): the title's y becomes (top of the visible area +
// 461) / 2. Set-up runs once, when the map is first on the stage: the decorations are hidden and the ring is
// built (c3 in front) with the island drawn last that is nearest the viewer.
//
// Input: a press below y 200 (map coordinates) starts a drag owned by its touch id (a later press takes it
// over); 700 px of sideways drag turn the ring by 60 degrees. On release the ring snaps the front island to
// the front at 0.09 rad per tick of the frame ticker, whatever the tick's duration. A drag of less than 10
// degrees is a tap: it is undone, and a tap on the front island enters it (number 4: the cartoon
// catalogue; 5: nothing; others send the bubbling ExEvent "GoPart" with {idx}); a tap on another island
// turns that island to the front (at most 180 degrees). When the snap ends the front island says its name
// ("FX_MAP_" + WORDS[n], none for the review island 6). A press during a snap stops it silently.
class MapView : public rt::MovieClip {
 public:
  static constexpr const char* GO_PART = "GoPart";
  static constexpr double kTopStrip = 200;        // presses above this y are the title's and the buttons'
  static constexpr double kTitleBaseY = 461;
  static constexpr double kDragPxPerTurn = 700;   // sideways px for kDragTurnDeg of turn
  static constexpr double kDragTurnDeg = 60;
  static constexpr double kTapDeg = 10;           // a smaller drag is a tap
  static constexpr double kSnapSpeed = 0.09;      // radians per tick
  static constexpr int kNoEntry = 5;
  static constexpr int kMovies = 4;
  static constexpr int kSilent = 6;
  static inline const std::map<int, std::string> WORDS = {{1, "ABC"},     {2, "FOOD"},    {3, "ANIMALS"},
                                                          {4, "MOVIE"},   {5, "COMING"},  {6, "REVIEW"}};

  // One island's place on the ring at start.
  struct Island {
    const char* name;
    double angleDeg;
  };
  // In the order the ring is built; the earth comes last, static at angle 0.
  static constexpr Island ISLANDS[] = {{"c1", 162}, {"c3", 90}, {"c2", 18}, {"c4", -54}, {"c6", -126}};
  static constexpr const char* EARTH = "earth";
  static Eclipse eclipse() { return Eclipse({4, -130}, 1438, 680); }

  static std::shared_ptr<MapView> getInstance();

  MapView();

  // The ring from the back-most to the front-most option (empty before set-up).
  const std::vector<MapOption>& options() const { return options_; }
  // The front-most option, null before set-up.
  const MapOption* front() const;
  // The island number of an option (the text of its view's name after the first letter), 0 when none.
  static int numberOf(const MapOption& option);
  bool snapping() const { return snapping_; }

 private:
  struct TouchedInfo {
    int id = -1;
    rt::Point pt, initPt;
    double angles = 0;
  };
  struct AutoAdjust {
    double cur = 0, value = 0, speed = 0;
  };

  void onAdded();
  void fit();
  void setup();
  void onDown(rt::PointerEvent& e);
  void onMove(rt::PointerEvent& e);
  void onStop(rt::PointerEvent& e);
  void checkRotate(double delta);
  void startAdjust(double target);
  void stopAdjust();
  void doAdjust(nlohmann::json& payload);
  void goGame(int n);
  void listenStage(bool on);
  // The tapped island other than the front one, back-most first, skipping the earth; null when none.
  const MapOption* islandAt(double stageX, double stageY) const;

  std::shared_ptr<rt::DisplayContainer> optionView_;
  std::vector<std::shared_ptr<rt::DisplayObject>> decorations_;
  std::vector<MapOption> options_;
  TouchedInfo touchedInfo;
  AutoAdjust autoAdjust;
  bool setUp_ = false;
  FitOnStage fit_{*this, [this] { fit(); }};
  bool snapping_ = false;
  std::weak_ptr<rt::Stage> listenStage_;
};
