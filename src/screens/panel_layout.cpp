/*
 * Sizes panels from the rows of their lists: stacking the rows yields a height, from which the
 * rectangles of the list and its enclosing root or frame are rewritten in place. Child rectangles
 * are offsets from the parent's corner, so a running height serves directly as a child's top.
 */
#include "screens/panel_layout.h"

#include "gui/gui_object.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"

namespace {

constexpr int kSearchDepth = 16;

bool Shown(const Cobjects* object) { return object != nullptr && (object->state & object_state::kHidden) == 0; }

int32_t HeightOf(const Cobjects& object) { return object.rect[3] - object.rect[1]; }

void PlaceAt(Cobjects& object, int32_t top, int32_t height) {
  object.rect[1] = top;
  object.rect[3] = top + height;
}

}  // namespace

void LayoutStackedPanel(CHap& screen) {
  Cobjects* root = screen.root;
  if (root == nullptr) return;
  const Cobjects* heading = root->FindByName("LB0", kSearchDepth);
  int32_t y = Shown(heading) ? HeightOf(*heading) : 0;
  for (const char* name : {"LB1", "LB2", "LB3"}) {
    auto* list = dynamic_cast<Coblistbox*>(root->FindByName(name, kSearchDepth));
    if (list == nullptr || (!Shown(list) && name != std::string_view("LB1"))) continue;
    const int32_t height = list->StackRows(true);
    PlaceAt(*list, y, height);
    y += height;
  }
  if (Cobjects* box = root->FindByName("BOX3", kSearchDepth); Shown(box)) {
    PlaceAt(*box, y, HeightOf(*box));
  }
  // With a heading of 20 and two shown lists of 60 and 40, the lists start at 20 and 80 and the
  // root becomes 120 high.
  root->rect[3] = root->rect[1] + y;
}

void PlaceObjectBeside(Cobjects& frame, Coblistbox& list, int32_t maxRows, int32_t height) {
  const int32_t rows = list.RowCount();
  // With maxRows 10, nine rows are stacked to their own height, while none or ten give the fixed
  // height.
  const int32_t listHeight = rows > 0 && rows < maxRows ? list.StackRows(true) : height;
  list.rect[3] = list.rect[1] + listHeight;
  list.Relayout();
  frame.rect[2] = frame.rect[0] + list.rect[2];
  frame.rect[3] = frame.rect[1] + list.rect[3];
}

void FitPopupMenuList(CHap& screen, Coblistbox& list, int32_t maxHeight) {
  if ((screen.hapFlags & hap_flags::kPopupMenu) != 0) list.FillFromArray(screen.root, 0, false, maxHeight);
}
