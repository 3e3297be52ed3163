/*
 * Binds four action numbers to two game interface calls, select and assign, both keyed by the
 * pressed object's udef; the flag is true for adding, false for replacing.
 */
#include "screens/group_key_actions.h"

#include "gui/gui_object.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"

namespace {

void SelectGroup(ActionContext& c) { c.ui.SelectGroupByKey(c.object.udef, false); }
void AddGroupToSelection(ActionContext& c) { c.ui.SelectGroupByKey(c.object.udef, true); }
void SelectionToGroup(ActionContext& c) { c.ui.AssignSelectionToGroup(c.object.udef, false); }
void AddSelectionToGroup(ActionContext& c) { c.ui.AssignSelectionToGroup(c.object.udef, true); }

constexpr BodyEntry kBodies[] = {
    {1154, SelectGroup},
    {1155, AddGroupToSelection},
    {1156, SelectionToGroup},
    {1157, AddSelectionToGroup},
};

}  // namespace

// The span points into a namespace-scope array, so callers may keep it.
std::span<const BodyEntry> GroupKeyActions() { return kBodies; }
