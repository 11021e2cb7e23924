#pragma once
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "abc_food/subgames/SubGame.h"
#include "abc_food/subgames/linegames/FollowLineVo.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"

// Outline tracing and bites, on the package "swfs/line" (picture `q` + lineId). The subclass fills lineId,
// dots (the outline's segments in the picture's coordinates), word and lineColor before init runs.
//
// The child drags the picture's `arrow` along the outline, segment by segment: each move of any finger,
// minus the grip offset, goes to the current segment, and an accepted one puts the arrow on its progress
// point; a 30 px line in lineColor follows in a drawing layer just below the picture's topmost child. A
// release keeps the progress. "FX_DRAW_LINE" loops while the last move (accepted or not) is less than
// 500 ms old. When the last segment is done the line vanishes, the picture shows its finished food with
// stars, "FX_LINE_COMPLETE" and the word; the ice cream reports TASK_LINK_DOTS_ICECREAM; the game sets
// unlockWord of GameData, shows the win page itself and counts the play. It never completes or quits: the
// back button closes it.
//
// The food grows in on its own, watched once per frame; at its last frame a snapshot of it replaces it as a bitmap. Each tap on it
// takes a bite: the stamp `eatShape.shape` (turned 45 degrees further each time) clears the food's pixels
// under its pixels of alpha above 1. With fewer than 20000 visible pixels left the food grows in again and
// comes back whole; taps during that take no bite. After destroy() nothing reaches the game.
class LineGame : public SubGame {
 public:
  static constexpr double kLineWidth = 30;
  static constexpr uint32_t kActiveMs = 500;
  static constexpr double kBiteTurn = 45;
  static constexpr int kRegrowBelow = 20000;
  static constexpr int kOutlineFrame = 1;
  static constexpr int kFoodFrame = 2;

  static constexpr const char* FX_DRAW_LINE = "FX_DRAW_LINE";
  static constexpr const char* FX_LINE_COMPLETE = "FX_LINE_COMPLETE";
  static constexpr const char* FX_YUMMY = "FX_YUMMY";
  static constexpr const char* FX_DELICIOUS = "FX_DELICIOUS";
  static constexpr const char* FX_EAT = "FX_EAT";

  explicit LineGame(std::shared_ptr<rt::MovieClip> view);
  ~LineGame() override;

  void onStart() override;
  void destroy() override;

  bool outlineDone() const { return finished; }
  size_t segmentsLeft() const { return dots.size() + (curLineVo && !curLineVo->isComplete ? 1 : 0); }
  const FollowLineVo* currentSegment() const { return curLineVo.get(); }
  const std::shared_ptr<rt::MovieClip>& picture() const { return qView; }
  const std::shared_ptr<rt::Shape>& drawingLayer() const { return lineLayer; }
  const std::shared_ptr<rt::BitmapData>& foodPixels() const { return foodBmp; }
  const std::shared_ptr<rt::Bitmap>& foodView() const { return foodBitmap; }
  bool takesBites() const { return canClick; }
  bool drawingSoundOn() const { return isMusicOn; }

 protected:
  void init() override;
  virtual void checkActive();
  virtual void onMusicClick();

  int lineId = 1;
  std::deque<std::shared_ptr<FollowLineVo>> dots;
  std::string word;
  uint32_t lineColor = 0;

 private:
  void onArrowDown(rt::PointerEvent& e);
  void onMove(rt::PointerEvent& e);
  void onUp(rt::PointerEvent& e);
  void release();
  void nextSegment();
  void finishOutline();
  void onTick(nlohmann::json& payload);
  void watchFood();
  void onFoodFrame();
  void onFoodShown();
  void onFoodClick(rt::PointerEvent& e);
  void onWordEnd();
  rt::Point inPicture(rt::Point stagePoint) const;

  std::shared_ptr<rt::MovieClip> qView;
  std::shared_ptr<rt::MovieClip> arrow;
  std::shared_ptr<rt::MovieClip> musicBtn;
  std::shared_ptr<rt::MovieClip> food;
  std::shared_ptr<rt::MovieClip> eatShape;
  std::shared_ptr<FollowLineVo> curLineVo;
  rt::Point touchOffset;
  std::shared_ptr<rt::Shape> lineLayer;
  uint32_t lastActive = 0;
  bool isMusicOn = false;
  bool dragging = false;
  bool finished = false;
  std::shared_ptr<rt::BitmapData> foodSrcBmp;
  std::shared_ptr<rt::BitmapData> foodBmp;
  std::shared_ptr<rt::Bitmap> foodBitmap;
  std::shared_ptr<rt::DisplayContainer> foodBox;
  bool canClick = false;
  rt::EventDispatcher* dragStage = nullptr;
  std::weak_ptr<const void> dragStageLife;
  GameCleanup cleanup;
};
