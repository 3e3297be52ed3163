#pragma once
// The map editor's value changes: the brush's terrain and side field from its lists, the unit type
// it places, and the selected or hovered hex's cell bytes and place name typed into its fields.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapEditorSelectionBodies();
