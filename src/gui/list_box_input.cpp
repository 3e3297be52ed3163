// List boxes: the pointer over the rows, clicks on rows and header cells, the wheel and keys.
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/object_look.h"
#include "gui/screen.h"

Cobjects* Coblistbox::RowAt(int x, int y) const {
  if (!rowContainer) return nullptr;
  const ObRect client = GetClientRect();
  Cobjects* hit = rowContainer->HitTest(x - client[0], y - client[1] + scrollOffset, 1, true);
  return hit != nullptr && hit->parent == rowContainer.get() ? hit : nullptr;
}

int Coblistbox::HandleMessage(int message, uint32_t wparam, int x, int y) {
  CHap* screen = Owner();
  switch (message) {
    case gui_notice::kPressReleased:
      ClearRowPressed();
      return 0;
    case gui_notice::kHoverLost:
      state &= ~object_state::kButtonHeld;
      ClearRowPressed();
      if (screen) screen->OnObjectLeave(this);
      return 0;
    case gui_notice::kHoverGained:
      if (screen) screen->OnObjectEnter(this);
      return 0;
    case gui_message::kWheel:
    case gui_message::kKeyDown:
      return scrollBar != nullptr ? scrollBar->HandleMessage(message, wparam, x, y) : 1;
    case gui_message::kMouseMove: {
      Cobjects* row = RowAt(x, y);
      if (row == nullptr || !(row->state & object_state::kPressed)) {
        ClearRowPressed();
        if (row != nullptr && !(state & object_state::kButtonHeld) && (row->flags & object_flags::kHighlight)) {
          row->state |= object_state::kPressed;
          if (screen) screen->SpareHook20(this);
        }
      }
      Invalidate();
      return 0;
    }
    default:
      return 1;
  }
}
