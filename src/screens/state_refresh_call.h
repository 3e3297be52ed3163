#pragma once
// One object's state refresh (screens/object_state_refresh.cpp) as its display-id case sees it:
// the object, its screen and slot, the state bits written back at the end, and what the case
// produced (a text to show, the hover).
#include <cstdint>
#include <optional>
#include <string>

#include "screens/display_call.h"

class CGameInterface;
class CHap;
class Cobjects;
class CWorld;

struct StateCall {
  CHap& screen;
  Cobjects& object;
  CGameInterface& ui;
  CWorld& world;
  ObjectViews views;
  int slot = 0;  // the object's binding slot, 0..99
  // The bits written back silently at the end, changed or not.
  bool checked = false;
  bool hidden = false;
  bool dimmed = false;     // 0x40: no input, and the disabled overlay
  bool disabled = false;   // 0x8: no input, drawn as it is
  bool hover = false;      // the object becomes the hover object
  bool clearable = false;  // an edit field or word list: emptied when the case gives no text
  std::optional<std::string> text;
};

// Runs the state case of the object's display id (most ids have none).
void RunStateCase(StateCall& call);
// The tooltip cases (screens/state_refresh_tooltips.cpp); false for an id that has none.
bool RunTooltipCase(StateCall& call);
