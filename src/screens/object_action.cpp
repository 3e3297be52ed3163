// CHap::OnObjectAction: the guard, the screens an object's text names, the context, the body of the
// action id and the common exit.
#include "screens/object_action.h"

#include <string>

#include "data/data_reader.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "screens/game_interface.h"

namespace {

// Actions that read the object's text themselves instead of opening the screens it names.
bool ReadsItsOwnText(int32_t action) { return action == 12 || action == 16 || action == 55 || action == 1261; }

// While the pointer's rest activates an object, a screen it names opens only when it is not
// already shown by the handlers (flag 0x40) and what its default parent shows is free to go: no
// first child, a hidden one, or one whose screen is not held by the handlers.
bool FreeToOpenOnHover(const CHap& screen) {
  if (screen.hapFlags & hap_flags::kHandlerMark) return false;
  const Cobjects* shown = screen.defaultParent != nullptr ? screen.defaultParent->FirstChild() : nullptr;
  if (shown == nullptr || (shown->state & object_state::kHidden)) return true;
  const CHap* holder = shown->Owner();
  return holder == nullptr || (holder->hapFlags & hap_flags::kHandlerMark) == 0;
}

// The screens named in the object's own text, each opened under its default parent with the
// object's value as open parameter and this screen's root value as its root value. A name that no
// screen answers to is skipped.
void OpenNamedScreens(CHap& screen, const Cobjects& object) {
  if ((object.runtimeFlags & runtime_flags::kOwnsUserText) == 0 || ReadsItsOwnText(object.action)) return;
  // A copy: opening a screen may refresh the object that named it.
  const std::string text(object.UserText());
  if (text.empty()) return;
  const bool onHover = Platform().hoverActivation;
  CDataReader reader;
  reader.OpenText(text);
  // Each field moves the reader on; the bound only guards against a reader that stops moving.
  for (size_t field = 0; field <= text.size() && !reader.endOfData; ++field) {
    const std::optional<std::string> name = reader.ReadString(nullptr, false);
    if (!name || name->empty()) continue;
    if (onHover) {
      const CHap* named = FindHap(screen.List(), *name);
      if (named == nullptr || !FreeToOpenOnHover(*named)) continue;
    }
    OpenHap(screen.List(), *name, object.BoundValue(), nullptr, screen.GetRootValue(), 0);
  }
}

}  // namespace

void FinishAction(ActionContext& c) {
  CGameInterface& ui = c.ui;
  const auto slot = static_cast<size_t>(c.slot);
  ui.slotValues[slot] = c.slotValue;
  ui.slotWords[slot] = c.slotWord;
  if (c.listObject != nullptr && (c.listObject->state & object_state::kHidden) == 0)
    ui.slotHasRow[slot] = c.listObject->currentRow != nullptr ? 1 : 0;
  if ((c.screen.hapFlags & hap_flags::kPopupMenu) && !c.keepPopupOpen) c.screen.Close(1);
  if (c.refresh) ui.Gui().RequestFullRefresh();
}

void CHap::OnObjectAction(Cobjects* object) {
  if (object == nullptr || Platform().screenState == kHandlersStopped) return;
  if (object->type != gui_type::kListBox) OpenNamedScreens(*this, *object);
  CGameInterface& ui = GameInterface();
  ActionContext context{ui, ui.TheWorld(), *this, *object};
  ResolveActionContext(context);
  if (const ActionBody body = FindActionBody(object->action)) {
    body(context);
  } else {
    context.refresh = false;
  }
  FinishAction(context);
}
