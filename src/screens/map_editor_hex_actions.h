#pragma once
// The map editor's actions on the selected hex and the map's cells: clearing the hex (28), taking
// the picked unit off it (30), placing a unit of the editor's type on it (57), clearing one of its
// link layers (85), picking a placed kind there (88), stepping its layer-0 value (689) and giving
// every owned hex the theatre of its region (61). They write the cells in place, which only the
// editor may: no game runs there. In a game the same ids change nothing, or the machines would part.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> MapEditorHexActions();
