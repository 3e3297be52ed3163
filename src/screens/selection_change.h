#pragma once
// What a game screen does when the value of one of its objects changes (a list row picked, a slide
// bar moved, a radio group's member or a check box changed, an edit field's text changed):
// CHap::OnSelectionChanged. The object's action id selects the body, which mostly stores the new
// value (a binding slot, an interface field, a session or player setting) or turns it into a game
// command. The binding bytes resolve as for an activation (screens/object_action.h). The exit writes
// the slot back and asks for a full refresh when the body did, and always for a slide bar; it never
// closes a popup menu.
//
// Window thread only.
#include <string>

#include "screens/action_body_entry.h"
#include "screens/binding_value.h"

// The body of a selection change's action id, or null for an id without one.
ActionBody FindSelectionBody(int32_t actionId);

// What the bodies read off the changed object.
namespace changed_value {
// The list box's current row value; 0 without a list box or a row.
BindingValue RowValue(const ActionContext& c);
// The current row's group value; 0 without a row.
int32_t RowGroupValue(const ActionContext& c);
// The current row's shown text, and the text it carries ("obUdefxp"); empty without a row.
std::string RowText(const ActionContext& c);
std::string RowUserText(const ActionContext& c);
// The list box's clicked column less 1 (a row's click clears it: -1); -1 without a list box.
int32_t RowColumn(const ActionContext& c);
// The object's value: a group's member, a list box's row value, else whether it is checked.
int32_t Value(const ActionContext& c);
// A slide bar's position on its scale; 0 for any other object.
float ScaledValue(const ActionContext& c);
int32_t ScaledInt(const ActionContext& c);
// A text object's text and its number; empty and 0 for any other object.
std::string Text(const ActionContext& c);
int32_t Number(const ActionContext& c);
}  // namespace changed_value
