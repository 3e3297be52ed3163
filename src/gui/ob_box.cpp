#include "gui/ob_box.h"

#include "gui/object_look.h"
#include "gui/screen.h"
#include "platform/debug_trace.h"

namespace {

// True when the row stands in its screen's tree (or in a clone of it that an outer row shows): the
// clone it would get holds the row again, which builds another on its first draw, without end.
bool InsideItsScreen(const Cobjects& row, const CHap& screen) {
  for (const Cobjects* above = row.parent; above != nullptr; above = above->parent)
    if (above->Owner() == &screen) return true;
  return false;
}

}  // namespace

void BuildRowScreen(Cobjects& row) {
  CHap* screen = row.Owner();
  if (screen == nullptr) return;
  if (InsideItsScreen(row, *screen)) {
    DebugTrace("row \"%s\" stands in its own row screen \"%s\": left empty\n", row.name.c_str(), screen->name.c_str());
    row.flags &= ~object_flags::kDeferredRow;
    return;
  }
  screen->byteParam = row.udefxc[3];
  screen->Open(row.BoundValue(), nullptr);
  screen->OnNotify(hap_notice::kRowScreenCloned, row.rect[2] - row.rect[0]);
  if (screen->root != nullptr) row.AddChild(screen->root->CloneTree().release());
}

void Cobbox::Draw(const ObRect* clip) {
  if (!BeginDraw()) return;
  DrawBackground(clip);
  if ((flags & object_flags::kDeferredRow) && (flags & object_flags::kListRow) && ChildCount() == 0)
    BuildRowScreen(*this);
}
