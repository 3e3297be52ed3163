#pragma once
// Placing objects inside their parents by display id, which is how a screen's data anchors its parts
// to the edges of whatever holds them: the window's client area for a screen's root, so that a
// screen laid out for 1,024 by 768 follows a window of any size. Coordinates stay relative to the
// parent; sizes are kept (except by "fill"); halves round toward zero.
//
//   62  a corner by "obUdef": 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
//   63  an edge's middle by "obUdef": 0 left, 1 top, 2 bottom, 3 right
//   79  centred on both axes
//   94  fills the parent
//   96  right edge on the screen's right edge (the screen width when there is no parent)
//   157 right edge 730 pixels left of the screen's right edge
#include <cstdint>

class Cobjects;

namespace placement_id {
inline constexpr int32_t kCorner = 62;
inline constexpr int32_t kEdgeMiddle = 63;
inline constexpr int32_t kCentre = 79;
inline constexpr int32_t kFill = 94;
inline constexpr int32_t kScreenRight = 96;
inline constexpr int32_t kScreenRightLess730 = 157;
}  // namespace placement_id

// True for the display ids above.
bool IsPlacementId(int32_t displayId);

// Places the object as its display id says (nothing for another id).
void PlaceInParent(Cobjects& object, int screenWidth);

// Places every object of the tree whose display id is one of the above, each parent before its
// children, so that a tree laid out again after its root's parent changed size follows it.
void PlaceTree(Cobjects& root, int screenWidth);
