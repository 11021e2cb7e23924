#pragma once
#include <cairo.h>

#include <map>
#include <memory>
#include <tuple>

#include "runtime/render/DrawList.h"

namespace rt {

// Draws a draw list with cairo, item after item over what the target holds, in the target's current user
// space (normally device pixels). Items whose matrix is a plain translation are placed on whole pixels
// (an exact copy); others are filtered bilinearly (those shrunk below half by a box-like filter; turned ones,
// and scaled ones otherwise, by composeAffine where the target allows, see AffineBlit.h). Colour
// multipliers need a tinted copy of the surface, kept while it is in use.
class CairoCompositor {
 public:
  static constexpr int kKeepTintedFrames = 60;

  CairoCompositor() = default;
  ~CairoCompositor();
  CairoCompositor(const CairoCompositor&) = delete;
  CairoCompositor& operator=(const CairoCompositor&) = delete;

  void compose(const DrawList& list, cairo_t* target);
  // One item; with `erase` its coverage (times its alpha) clears what lies beneath instead.
  void composeItem(const DrawItem& item, cairo_t* target, bool erase = false);
  // Counts the tinted copies of these items as used in this frame (items left on screen without being
  // composed again).
  void keepTinted(const DrawList& list);
  // Drops tinted copies unused for kKeepTintedFrames calls, and those of released surfaces.
  void endFrame();

 private:
  cairo_surface_t* tinted(const DrawItem& item);
  using TintKey = std::tuple<const Surface*, uint64_t, long, long, long>;
  static TintKey tintKey(const DrawItem& item);
  struct Tinted {
    std::weak_ptr<const Surface> source;
    cairo_surface_t* image;
    int lastUsed;
  };
  std::map<TintKey, Tinted> tinted_;
  int frame_ = 0;
};

}  // namespace rt
