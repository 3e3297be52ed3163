#pragma once
// The map editor's brush switches: the check boxes of its panel that set the bits of the brush
// (mapview/map_editor_brush.h) that a click on the map then paints with.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapEditorActions();
