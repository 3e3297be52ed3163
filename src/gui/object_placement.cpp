/*
 * Computes an object's rectangle from its display id, its udef value and its parent's size, then
 * repeats this down the tree. Parents must be placed first, because children read the parent's
 * size and screen position.
 */
#include "gui/object_placement.h"

#include "gui/gui_object.h"

namespace {

constexpr int kScreenRightMargin = 730;

int32_t Width(const Cobjects& o) { return o.rect[2] - o.rect[0]; }
int32_t Height(const Cobjects& o) { return o.rect[3] - o.rect[1]; }

}  // namespace

bool IsPlacementId(int32_t displayId) {
  using namespace placement_id;
  return displayId == kCorner || displayId == kEdgeMiddle || displayId == kCentre || displayId == kFill ||
         displayId == kScreenRight || displayId == kScreenRightLess730;
}

void PlaceInParent(Cobjects& o, int screenWidth) {
  using namespace placement_id;
  const int32_t displayId = o.data;
  if (!IsPlacementId(displayId)) return;
  const Cobjects* parent = o.parent;
  // An axis that no case below sets keeps its present coordinate.
  int32_t left = o.rect[0], top = o.rect[1];
  if (displayId == kScreenRight || displayId == kScreenRightLess730) {
    // The rectangle is relative to the parent, so the parent's screen left is taken off: screen
    // width 1280, parent at 200 and object width 100 give right 1080 and left 980.
    int32_t right = screenWidth;
    if (displayId == kScreenRightLess730)
      right -= kScreenRightMargin;
    else if (parent != nullptr)
      right -= parent->GetScreenRect()[0];
    RectMoveTo(o.rect, right - Width(o), top);
    return;
  }
  if (parent == nullptr) return;
  // The room left over on each axis: a parent 1024 wide and an object 200 wide leave 824, so
  // centring puts left at 412. It is negative when the object is larger, which then overhangs both
  // sides.
  const int32_t spareX = Width(*parent) - Width(o), spareY = Height(*parent) - Height(o);
  const int32_t u = o.udef;
  switch (displayId) {
    case kCorner:
      if (u >= 2) top = spareY;
      if (u == 1 || u == 3) left = spareX;
      break;
    case kEdgeMiddle:
      if (u == 2) top = spareY;
      if (u == 3) left = spareX;
      if (u == 0 || u == 3) top = spareY / 2;
      if (u == 1 || u == 2) left = spareX / 2;
      break;
    case kCentre:
      left = spareX / 2;
      top = spareY / 2;
      break;
    case kFill:
      // The only case that changes the size, so it returns before the move below.
      o.rect = {0, 0, Width(*parent), Height(*parent)};
      return;
  }
  RectMoveTo(o.rect, left, top);
}

void PlaceTree(Cobjects& root, int screenWidth) {
  PlaceInParent(root, screenWidth);
  for (Cobjects* child = root.FirstChild(); child != nullptr; child = child->NextSibling())
    PlaceTree(*child, screenWidth);
}
