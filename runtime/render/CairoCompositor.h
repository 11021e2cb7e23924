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
//
// composeItem may make such a copy, so it runs on one thread. To compose on several threads at once (each
// through a cairo surface of its own, several of which may wrap disjoint rows of one frame's pixels),
// prepare() every item first, on one thread, then composePrepared(), which changes nothing and only reads
// the items' surfaces.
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
  // Makes what composing `item` needs ahead (its tinted copy, counted as used in this frame; its surface's
  // pending drawing flushed) for composePrepared in this frame.
  void prepare(const DrawItem& item);
  // composeItem for an item prepared in this frame, safe to call from several threads at once. An item
  // needing a tinted copy it was not prepared for is left out.
  void composePrepared(const DrawItem& item, cairo_t* target) const;
  // Counts the tinted copies of these items as used in this frame (items left on screen without being
  // composed again).
  void keepTinted(const DrawList& list);
  // Drops tinted copies unused for kKeepTintedFrames calls, and those of released surfaces.
  void endFrame();

 private:
  cairo_surface_t* tinted(const DrawItem& item);
  // The tinted copy made for item and still valid, or null; changes nothing.
  cairo_surface_t* findTinted(const DrawItem& item) const;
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
