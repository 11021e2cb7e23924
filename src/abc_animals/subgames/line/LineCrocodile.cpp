/*
 * Hands the tracing base a fixed crocodile outline and its settings, and adds no behaviour of its
 * own.
 */
#include "abc_animals/subgames/line/LineCrocodile.h"

namespace {

// Each table row becomes one array element, comma included. The count, 2 or 3, is what later tells
// a line from a curve.
#define L(x0, y0, x1, y1) OutlinePiece{2, {{{x0, y0}, {x1, y1}, {}}}},
#define Q(x0, y0, cx, cy, x1, y1) OutlinePiece{3, {{{x0, y0}, {cx, cy}, {x1, y1}}}},
const OutlinePiece kPts[] = {
#include "abc_animals/subgames/line/CrocodileOutline.inc"
};
#undef L
#undef Q

}  // namespace

std::span<const OutlinePiece> LineCrocodile::path() { return kPts; }

// The fixed rule gives a short curve as many segments as a long one.
LineCrocodile::LineCrocodile(std::shared_ptr<rt::MovieClip> view)
    : LineAnimalGame(std::move(view), {.path = path(),
                                       .samples = OutlinePath::fixed,
                                       .style = {kSnap, kLineWidth, kColor, false},
                                       .word = WORD,
                                       .speech = FX_ITS_A_CROCODILE,
                                       .dailyTask = 0,
                                       .animalSound = FX_CROCODILE_SD}) {}
