#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "abc_food/subgames/SubGame.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"
#include "subgames/GameCleanup.h"

// Colouring, one game for four pictures of the package "swfs/color": the subclass picks picture `curIdx`
// (1 cupcake, 2 pineapple, 3 unicorn, 4 peacock) before init runs. The child picks a tool (region fill,
// brush, eraser) and one of eight colours; the first colouring shows the done button, whose press wins.
//
// Region fill tints the first region `c1`, `c2` ... of the picture's `blocks` whose drawn shape holds the
// press (setRgb); the eraser gives a region under it the neutral transform again. Brush strokes (20 px, the
// colour) and eraser strokes (100 px) are drawn segment by segment into one persistent bitmap, `strokes`, in
// the stroke layer `lineSprite`, which sits above the picture's bottom-most child and is masked by the
// picture's `lineShape`. Drawing brush strokes over and eraser strokes in erase blending, in the order they
// happen, shows the same as a stack of brush and eraser layers renewed whenever the eraser is chosen: while
// the eraser is the tool the topmost brush layer is still empty, so an eraser stroke removes every brush
// stroke drawn so far and later brush strokes lie above it.
//
// Done: "FX_CLICK" and a pulse; pictures 1 and 2 complete at once; pictures 3 and 4 report their daily task,
// speak their closing line and complete when it ends (a repeated press restarts the line). Nothing coloured:
// "Quit". After destroy() no listener, stroke, tween or closing line reaches the game.
class ColorGame : public SubGame {
 public:
  static constexpr int TYPE_PAINT = 1;
  static constexpr int TYPE_DRAW = 2;
  static constexpr int TYPE_ERASE = 3;
  static constexpr int kPictures = 4;
  static constexpr int kSlots = 8;
  static const std::array<uint32_t, kSlots> COLORS;
  static const std::array<std::string, kSlots> WORDS;
  static const rt::Filter GLOW_FILTER;

  static constexpr double kBrushWidth = 20;
  static constexpr double kEraserWidth = 100;
  static constexpr uint32_t kEraserColor = 0xFFFFFF;
  static constexpr double kChosenToolScale = 1.2;

  static constexpr const char* FX_INTRO_PAINT = "FX_INTRO_PAINT";
  static constexpr const char* FX_PAINTER = "FX_PAINTER";
  static constexpr const char* FX_CLICK = "FX_CLICK";
  static constexpr const char* FX_ITS_A_UNICORN = "FX_ITS_A_UNICORN";
  static constexpr const char* FX_ITS_A_PEACOCK = "FX_ITS_A_PEACOCK";

  explicit ColorGame(std::shared_ptr<rt::MovieClip> view);
  ~ColorGame() override;

  void onStart() override;
  void destroy() override;

  // Tints `object` flat with `color` (0xRRGGBB): colour multipliers 0 and the colour as offsets, alpha kept;
  // a negative colour gives the neutral transform.
  virtual void setRgb(rt::DisplayObject* object, int64_t color);

  int picture() const { return curIdx; }
  int tool() const { return type; }
  int colorSlot() const { return curColorIdx; }
  uint32_t color() const { return curColor; }
  bool coloured() const { return isComplete; }
  const std::shared_ptr<rt::MovieClip>& shownPicture() const { return curView; }
  const std::vector<std::shared_ptr<rt::DisplayObject>>& regions() const { return blocks; }
  const std::shared_ptr<rt::DisplayContainer>& strokeLayer() const { return lineSprite; }
  const std::shared_ptr<rt::BitmapData>& strokePixels() const { return strokes; }

 protected:
  void init() override;
  virtual void onDone();
  virtual void onDown(rt::PointerEvent& e);
  virtual void fillBlock(rt::Point stagePoint);
  virtual void onItemClick(rt::PointerEvent& e);
  virtual void onToolClick(rt::PointerEvent& e);

  int curIdx = 1;

 private:
  void layout();
  void selectSlot(int slot, bool selected);
  void highlight(int tool, bool on);
  void onStrokeMove(rt::PointerEvent& e);
  void onStrokeEnd(rt::PointerEvent& e);
  void strokeTo(rt::Point stagePoint);
  void endStroke();
  void showDone();
  void onClosingLineEnd();

  int type = TYPE_PAINT;
  int curColorIdx = 1;
  uint32_t curColor = COLORS[0];
  bool isComplete = false;
  bool stroking = false;
  rt::Point strokeAt;  // the open stroke's last point, in the stroke bitmap's pixels
  std::shared_ptr<rt::MovieClip> curView;
  std::vector<std::shared_ptr<rt::DisplayObject>> blocks;
  std::array<std::shared_ptr<rt::MovieClip>, kSlots> slots;
  std::array<std::shared_ptr<rt::MovieClip>, 3> tools;
  std::shared_ptr<rt::MovieClip> btnDone;
  std::shared_ptr<rt::DisplayContainer> lineSprite;
  std::shared_ptr<rt::BitmapData> strokes;
  std::shared_ptr<rt::Bitmap> strokesView;
  std::shared_ptr<rt::Shape> pen;  // one stroke segment at a time, drawn into `strokes`
  rt::EventDispatcher* strokeStage = nullptr;  // where the open stroke's release is heard
  std::weak_ptr<const void> strokeStageLife;
  GameCleanup cleanup;
};
