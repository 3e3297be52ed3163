#pragma once
// What a screen file (".HAPX") says of a screen and of each GUI object of its tree: the "HAPS"
// section (one per file) and one "HAPOB" section per object, whose number is the object's type.
// HapRecord is the stored part of CHap, GuiObjectRecord the stored part common to every Cobjects;
// the fields of one class only live in that class (gui/ob_*.h).
#include <array>
#include <cstdint>
#include <string>

#include "gui/gui_types.h"
#include "gui/screen_link.h"

struct GuiObjectRecord {
  uint16_t type = 0;
  int16_t sysUse = 0;              // "obSysuse": the object's number in its screen
  int16_t sysPar = 0;              // "obSyspar": the parent's number, 0 for the root
  std::string name;                // "obName"
  uint32_t flags = 0;              // "obFlags"
  uint32_t state = 0x1000000;      // "obState"; every object starts marked for redraw
  int32_t style = 0;               // "obStyle"
  int32_t udef = 0;                // "obUdef"
  std::array<uint8_t, 4> udefxc{}; // "obUdefxc": binding codes
  int32_t action = 0;              // "obAction"
  int32_t data = 0;                // "obData"
  int32_t dataFormat = 0;          // "obDatafmt"
  // "ToolTip", "ToolTipSel", "ToolTipGrid": texts, or with obFlags bit 31 the names of tooltip
  // screens (kept after loading so that a save writes them back).
  std::array<std::string, 3> toolTips;
  std::array<int32_t, 4> rect{};   // "obRect": left, top, right, bottom relative to the parent
  ScreenLink owner;                // "hapname": the owning screen
  // "obUdefxp": the user text as the file holds it, with a "$" suffix when it has one (see
  // Cobjects::UserText).
  std::string udefxp;
};

struct HapRecord {
  std::string name;           // "hapname"
  uint32_t hapFlags = 0;      // "autorefresh" 0x1, "bpopupmenu" 0x8, and the run-time flags
  std::string defaultParHap;  // "defaultparhap"
  std::string defaultParOb;   // "defaultparob"
  std::string buildNotes;     // "buildnotes"
};
