/*
 * Turns events on the parts of composite controls into work on the control itself. A handler gets
 * the part, finds the scroll bar or list box as its parent, and then either drives the slide bar
 * with a wheel message or passes the event to the control's owner. A part whose parent is of
 * another class is ignored.
 */
#include "gui/shared_part_screens.h"

#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen_list.h"

namespace {

// A non-null result also proves that the part is not null, so callers may read its fields
// afterwards.
Cobscrollbar* ScrollBarOf(const Cobjects* part) {
  return part != nullptr ? dynamic_cast<Cobscrollbar*>(part->parent) : nullptr;
}

}  // namespace

// The screen is built on the first call, and every later call returns the same one.
CHscrollbar& SharedScrollBarScreen() {
  static CHscrollbar screen(Screens());
  return screen;
}

CHlistbox& SharedListBoxScreen() {
  static CHlistbox screen(Screens());
  return screen;
}

// ---- Scroll bars ----

void CHscrollbar::OnObjectAction(Cobjects* part) {
  Cobscrollbar* bar = ScrollBarOf(part);
  // A part with value 0 is not an arrow and moves nothing.
  if (bar == nullptr || part->udef == 0 || bar->slideBar == nullptr) return;
  bar->slideBar->HandleMessage(gui_message::kWheel, WheelParam(part->udef), 0, 0);
}

void CHscrollbar::OnSelectionChanged(Cobjects* part) {
  Cobscrollbar* bar = ScrollBarOf(part);
  // The bar is passed in place of the part, so its owner never sees the inner parts.
  if (bar != nullptr && bar->Owner()) bar->Owner()->OnSelectionChanged(bar);
}

void CHscrollbar::OnObjectEnter(Cobjects* part) {
  Cobscrollbar* bar = ScrollBarOf(part);
  if (bar != nullptr && bar->Owner()) bar->Owner()->OnObjectEnter(bar);
}

void CHscrollbar::OnObjectLeave(Cobjects* part) {
  Cobscrollbar* bar = ScrollBarOf(part);
  if (bar != nullptr && bar->Owner()) bar->Owner()->OnObjectLeave(bar);
}

void CHscrollbar::HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t wparam, int x, int y,
                                Cobjects* object, int) {
  if (message != gui_message::kKeyDown && message != gui_message::kWheel) return;
  Cobscrollbar* bar = ScrollBarOf(object);
  if (bar == nullptr || object->udef == 0 || bar->slideBar == nullptr) return;
  // Unlike an arrow's action, this passes the original message and parameter on unchanged, so keys
  // reach the slide bar as keys.
  bar->slideBar->HandleMessage(message, wparam, x, y);
}

// ---- List boxes ----

void CHlistbox::OnSelectionChanged(Cobjects* part) {
  auto* list = part != nullptr ? dynamic_cast<Coblistbox*>(part->parent) : nullptr;
  if (list == nullptr) return;
  switch (part->udef) {
    case -3:
      // A push button reports turning on and turning off again: the press resets once.
      if (part->state & object_state::kOn) list->ResetSort();
      break;
    case -2:
      // Runs whatever the part's on state, unlike the button and arrow cases.
      list->FollowScrollBar();
      break;
    case 1:
    case -1:
      // Testing the on state makes one press scroll once; the report of turning off would
      // otherwise scroll a second time.
      if ((part->state & object_state::kOn) && list->scrollBar != nullptr && list->scrollBar->slideBar != nullptr)
        list->scrollBar->slideBar->HandleMessage(gui_message::kWheel, WheelParam(part->udef), 0, 0);
      break;
    default:
      break;
  }
}
