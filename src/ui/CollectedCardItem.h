#pragma once
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "vo/IIndexVo.h"

// One card of the collection's ring: its card clip (the shared word-card art) and its place on the ring.
// `angle` stays within −π to π: −π/2 is the front centre, 0 the right end, ±π the left end, π/2 the back
// centre, where the ring's seam lies. `idx` (from 1) is the number of the owned word it stands for, in the
// order the words were won; `prevItem` and `nextItem` are its neighbours (nextItem stands π/4 further
// along growing angles). The neighbours belong to the same page as the card, which owns them all.
class CollectedCardItem {
 public:
  static constexpr double kHalfWidth = 400;   // x of the ring's ends
  static constexpr double kSideScale = 0.7;   // at both ends and behind

  CollectedCardItem(std::shared_ptr<rt::MovieClip> view, std::shared_ptr<IIndexVo> part) : view(std::move(view)), part_(std::move(part)) {}

  // Shows owned word number idx (its card frame), or the part's card back when fewer words are owned.
  void renderView();
  // Moves by the step s: crossing the back centre renumbers the card from the neighbour it comes next to
  // (one more than prevItem's number toward the right, one less than nextItem's toward the left, wrapping
  // between 1 and the part's total), then the angle is kept within −π to π and the card laid out.
  void move(double s);
  // Sets and normalises the angle and lays the card out.
  void setAngle(double a);
  // The distance from the front centre along the ring (0 to π).
  double distanceFromFront() const;
  // A card number kept on the ring: below 1 it becomes the part's total, above the total 1.
  int wrap(int n) const;

  std::shared_ptr<rt::MovieClip> view;
  double angle = 0;
  int idx = 1;
  CollectedCardItem* prevItem = nullptr;
  CollectedCardItem* nextItem = nullptr;
  std::string word;

 private:
  void layout();
  std::shared_ptr<IIndexVo> part_;
};
