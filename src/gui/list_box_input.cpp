// List boxes: the pointer over the rows, clicks on rows and header cells, the wheel and keys.
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/object_look.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "platform/window_messages.h"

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

Cobjects* Coblistbox::ToolTipSourceAt(int x, int y) {
  Cobjects* row = RowAt(x, y);
  const bool hasTip = row != nullptr && (!row->toolTips[0].empty() || row->toolTipScreens[0] != nullptr);
  return hasTip ? row : this;
}

// A header cell's number is its group × 256 + its column.
void Coblistbox::ClickHeader(const Cobjects& cell) {
  const auto number = static_cast<uint16_t>(cell.sysUse);
  const auto group = static_cast<uint8_t>(number >> 8);
  const auto column = static_cast<uint8_t>(number & 0xFF);
  clickedGroup = group;
  clickedColumn = column;
  if (sortColumns[group] == column) {
    sortFlags[group] ^= 1;
  } else {
    sortColumns[group] = column;
    sortFlags[group] |= 1;
  }
  TurnRadioRowsOff();
  currentRow = nullptr;
  if (CHap* screen = Owner()) {
    screen->OnSelectionChanged(this);
    screen->OnObjectAction(this);
    // The group opened or closed shows at once: the list fills again, though nothing else changed
    // (a paused game refreshes nothing by itself).
    screen->RefreshObjectContent(this);
  }
  Invalidate();
}

int Coblistbox::OnMouseButton(int message, uint32_t wparam, int x, int y) {
  CHap* screen = Owner();
  // A release anywhere ends the hold, so that rows highlight again under the pointer.
  if (message == gui_message::kLeftUp) state &= ~object_state::kButtonHeld;
  Cobjects* row = RowAt(x, y);
  if (row != nullptr && (row->flags & object_flags::kClickable) && message >= gui_message::kLeftDown &&
      message <= gui_message::kMiddleDoubleClick) {
    switch (message) {
      case gui_message::kRightDown:
      case gui_message::kRightDoubleClick:
      case gui_message::kMiddleDown:
      case gui_message::kMiddleDoubleClick:
        Platform().ReleaseHoverObject();
        break;
      case gui_message::kLeftDown:
      case gui_message::kLeftDoubleClick:
        SetHover(message, wparam, x, y);
        if (row->sysUse != 0) {
          ClickHeader(*row);
          break;
        }
        clickedColumn = 0;
        clickedGroup = 0;
        // The second click of a double click leaves the row as its first click left it: a row picked
        // in a multi-select list (or with Ctrl) is not toggled off again by it.
        if (Cobjects* real = RealRowFrom(row);
            message != gui_message::kLeftDoubleClick || real == nullptr || (real->state & object_state::kOn) == 0)
          SelectRow(row, (wparam & MK_CONTROL) && !(flags & list_box_flags::kRadioList), false, true);
        state |= object_state::kButtonHeld;
        if (screen) {
          screen->OnObjectAction(this);
          if (message == gui_message::kLeftDoubleClick) screen->OnObjectDoubleClick(this);
        }
        Invalidate();
        break;
      default:
        break;
    }
  }
  if (screen) screen->HandleMessage(state, state, action, message, wparam, x, y, this, 0);
  return 0;
}
