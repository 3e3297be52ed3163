#include "gui/ob_box.h"

#include "gui/object_look.h"
#include "gui/screen.h"

void BuildRowScreen(Cobjects& row) {
  CHap* screen = row.Owner();
  if (screen == nullptr) return;
  screen->byteParam = row.udefxc[3];
  screen->Open(row.udef, nullptr);
  screen->OnNotify(hap_notice::kRowScreenCloned, row.rect[2] - row.rect[0]);
  if (screen->root != nullptr) row.AddChild(screen->root->CloneTree().release());
}

void Cobbox::Draw(const ObRect* clip) {
  if (!BeginDraw()) return;
  DrawBackground(clip);
  if ((flags & object_flags::kDeferredRow) && (flags & object_flags::kListRow) && ChildCount() == 0)
    BuildRowScreen(*this);
}
