// CHap::OnSelectionChanged: the guard, the context as for an activation, the body of the action id
// and the exit.
#include "screens/selection_change.h"

#include <memory>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "world/game_command.h"

namespace {

const Cobjects* CurrentRow(const ActionContext& c) {
  return c.listObject != nullptr ? c.listObject->currentRow : nullptr;
}

const Cobslidebar* SlideBar(const ActionContext& c) {
  return c.object.type == gui_type::kSlideBar ? dynamic_cast<const Cobslidebar*>(&c.object) : nullptr;
}

}  // namespace

namespace changed_value {

BindingValue RowValue(const ActionContext& c) {
  const Cobjects* row = CurrentRow(c);
  return row != nullptr ? row->BoundValue() : BindingValue::Number(0);
}

int32_t RowGroupValue(const ActionContext& c) {
  const Cobjects* row = CurrentRow(c);
  return row != nullptr ? row->groupValue : 0;
}

std::string RowText(const ActionContext& c) {
  const auto* row = dynamic_cast<const Cobstring*>(CurrentRow(c));
  return row != nullptr ? row->GetText() : std::string();
}

std::string RowUserText(const ActionContext& c) {
  const Cobjects* row = CurrentRow(c);
  return row != nullptr ? std::string(row->UserText()) : std::string();
}

int32_t RowColumn(const ActionContext& c) {
  return c.listObject != nullptr ? static_cast<int32_t>(c.listObject->clickedColumn) - 1 : -1;
}

int32_t Value(const ActionContext& c) { return c.object.GetValue(); }

float ScaledValue(const ActionContext& c) {
  const Cobslidebar* bar = SlideBar(c);
  return bar != nullptr ? bar->GetScaledValue() : 0.0f;
}

int32_t ScaledInt(const ActionContext& c) {
  const Cobslidebar* bar = SlideBar(c);
  return bar != nullptr ? bar->GetScaledIntValue() : 0;
}

std::string Text(const ActionContext& c) { return c.textObject != nullptr ? c.textObject->GetText() : std::string(); }

int32_t Number(const ActionContext& c) { return c.textObject != nullptr ? c.textObject->GetInt() : 0; }

}  // namespace changed_value

void CHap::OnSelectionChanged(Cobjects* object) {
  if (object == nullptr || Platform().screenState == kHandlersStopped) return;
  // A radio group whose action is an activation with no selection body of its own (the speed
  // levels, the display sizes): the choice of a member is the group's activation, and the action
  // reads the group's new value. Its members carry no action, so nothing else would run it.
  const ActionBody body = FindSelectionBody(object->action);
  if (body == nullptr && (object->flags & object_flags::kGroup) && FindActionBody(object->action) != nullptr) {
    OnObjectAction(object);
    return;
  }
  CGameInterface& ui = GameInterface();
  ActionContext context{ui, ui.TheWorld(), *this, *object};
  context.forSelectionChange = true;
  ResolveActionContext(context);
  if (body != nullptr) {
    body(context);
  } else {
    context.refresh = false;
  }
  // A moved slide bar always shows its new value; nothing else of the activation's exit differs
  // but the popup menu, which a selection change leaves open.
  context.keepPopupOpen = true;
  if (object->type == gui_type::kSlideBar) context.refresh = true;
  FinishAction(context);
}
