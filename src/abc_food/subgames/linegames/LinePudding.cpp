/*
 * Chains neighbouring points into straight segments for LineGame. Each inner point ends one
 * segment and starts the next, so the arrow goes on exactly where it stopped.
 */
#include "abc_food/subgames/linegames/LinePudding.h"

#include <array>

namespace {

// The outline's points in the picture's coordinates (the package draws its guide from the same table).
constexpr std::array<rt::Point, 30> kPoints = {{
    {-262.05, -323.1}, {-216.05, -317.1}, {-156, -303.1},   {-114, -288.1},   {-71, -254.1},
    {-36, -189.1},     {-8, -97.05},      {16.05, 13.95},   {48, 244},        {41, 268},
    {23, 297},         {-23, 333},        {-78, 364},       {-147, 388},      {-217.05, 403.05},
    {-289.05, 409.05}, {-376.05, 407.05}, {-469.1, 389.05}, {-533.1, 368.05}, {-584.1, 341.05},
    {-637.15, 294.05}, {-662.15, 244},    {-641.15, 78},    {-620.15, -34.05}, {-589.1, -155.05},
    {-568.1, -209.1},  {-535.1, -260.1},  {-473.1, -298.1}, {-407, -315.1},   {-356, -323},
}};

}  // namespace

LinePudding::LinePudding(std::shared_ptr<rt::MovieClip> view) : LineGame(std::move(view)) {
  // Selects picture `q2`; not being the ice cream's number, it also skips the task report.
  lineId = 2;
  word = WORD;
  lineColor = COLOR;
  // The last pass has n = 28 and joins points 28 and 29.
  for (size_t n = 0; n + 1 < kPoints.size(); ++n) dots.push_back(std::make_shared<FollowLineVo>(kPoints[n], kPoints[n + 1]));
}
