// The dispatch of the selection changes: one entry per action id 0..2,497, a body or none. Each
// family of action ids adds its bodies to the table here; an id without one only runs the exit,
// asking for no refresh (a slide bar's still refreshes).
#include "screens/area_setting_selection_bodies.h"
#include "screens/command_selection_bodies.h"
#include "screens/department_selection_bodies.h"
#include "screens/dispatch_table.h"
#include "screens/economy_selection_bodies.h"
#include "screens/interface_selection_bodies.h"
#include "screens/loan_editor_selection_bodies.h"
#include "screens/lobby_page_selection.h"
#include "screens/map_editor_selection_bodies.h"
#include "screens/object_action.h"
#include "screens/selection_change.h"
#include "screens/session_selection_bodies.h"
#include "screens/unit_placement_selection_bodies.h"

ActionBody FindSelectionBody(int32_t id) {
  static const auto table = [] {
    const std::span<const BodyEntry> families[] = {
        SessionSelectionBodies(),       InterfaceSelectionBodies(),   CommandSelectionBodies(),
        MapEditorSelectionBodies(),     AreaSettingSelectionBodies(), LobbyPageSelectionBodies(),
        DepartmentSelectionBodies(),    EconomySelectionBodies(),     LoanEditorSelectionBodies(),
        UnitPlacementSelectionBodies(),
    };
    return BuildDispatchTable<ActionBody, kLastActionId + 1, BodyEntry, &BodyEntry::actionId>(families,
                                                                                              "selection change");
  }();
  return FindInDispatchTable(table, id);
}
