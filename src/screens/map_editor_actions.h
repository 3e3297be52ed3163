#pragma once
// The map editor's actions: the brush switches, the check boxes of its panel (or their hot keys)
// that set the bits of the brush (mapview/map_editor_brush.h) that a click on the map then paints
// with; the map's files: saving it (35), leaving the editor with a backup (36), starting over from
// the scenario after a backup (37), naming the timed backup (38); and setting the hexes' structures
// right (90).
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapEditorActions();
