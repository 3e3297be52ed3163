#pragma once
// The map editor's actions: the brush switches, the check boxes of its panel (or their hot keys)
// that set the bits of the brush (mapview/map_editor_brush.h) that a click on the map then paints
// with; clearing the selected hex (28), saving the map (35) and leaving the editor with a backup (36).
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapEditorActions();
