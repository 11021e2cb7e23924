/*
 * Hands the tracing base a fixed bat outline and its settings, and adds no behaviour of its own.
 */
#include "abc_animals/subgames/line/LineBat.h"

#include "controller/DailyTaskController.h"

namespace {

// The comma belongs to the macro, so table rows carry none. L leaves the third point empty; count
// 2 keeps end() off it.
#define L(x0, y0, x1, y1) OutlinePiece{2, {{{x0, y0}, {x1, y1}, {}}}},
#define Q(x0, y0, cx, cy, x1, y1) OutlinePiece{3, {{{x0, y0}, {cx, cy}, {x1, y1}}}},
const OutlinePiece kPts[] = {
#include "abc_animals/subgames/line/BatOutline.inc"
};
#undef L
#undef Q

}  // namespace

// The span views an array of static storage, so it outlives each game.
std::span<const OutlinePiece> LineBat::path() { return kPts; }

LineBat::LineBat(std::shared_ptr<rt::MovieClip> view)
    : LineAnimalGame(std::move(view), {.path = path(),
                                       .samples = OutlinePath::byChord,
                                       .style = {kSnap, kLineWidth, kColor, false},
                                       .word = WORD,
                                       .speech = FX_ITS_A_BAT,
                                       .dailyTask = DailyTaskController::TASK_LINK_DOTS_BAT,
                                       .animalSound = {}}) {}
