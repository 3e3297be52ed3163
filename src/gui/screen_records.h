#pragma once
// What a screen file (".HAPX") says of a screen and of each GUI object of its tree: the "HAPS"
// section (one per file) and one "HAPOB" section per object, whose number is the object's type.
// These are the fields of CHap and of Cobjects and its subclasses that the files carry; linking the
// objects into their tree belongs to the screen loader.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/data_field.h"
#include "gui/gui_types.h"


// Text objects ("teText" ...): strings and edit fields.
struct GuiTextFields {
  std::string text;      // "teText"
  std::string textSel;   // "teTextSel", shown while on
  std::string templ;     // "teTmplt"
  int32_t length = 0;    // "teLen": buffer capacity in characters
  int32_t justify = 0;   // "teJust"
  uint32_t editFlags = 0;  // "teEditFlags" (edit fields)
};

struct GuiSlideBarFields {
  float position = 1.0f;
  float botRedRange = 0;   // "botredrange"
  float topRedRange = 0;   // "topredrange"
  float numStops = 0;      // "numstops": 0 = continuous
  float tabSize = 0;       // "tabsize": thumb size as a fraction of the track
  float expNum = 0;        // "expnum"
  int32_t iMax = 0;        // "imax"
};

struct GuiListBoxFields {
  int32_t defaultStyle = 0;  // "defaultstyle": style of the rows
  std::string headerHap;     // "headerhap": the header screen's name
};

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
  std::array<std::string, 3> toolTips;  // "ToolTip", "ToolTipSel", "ToolTipGrid"
  std::array<int32_t, 4> rect{};   // "obRect": left, top, right, bottom relative to the parent
  ScreenLink owner;                // "hapname": the owning screen
  std::string udefxp;              // "obUdefxp"
  std::array<int32_t, 2> bitmapStyles{};  // "bitmapstyles" (bitmaps and slide bars)
  int32_t currentFrame = 0;        // "currframe" (bitmaps)
  GuiTextFields text;
  GuiSlideBarFields slideBar;
  GuiListBoxFields listBox;

  bool HasTextFields() const { return type == gui_type::kString || type == gui_type::kEdit; }
  bool HasEditFields() const { return type == gui_type::kEdit; }
  bool HasBitmapStyles() const { return type == gui_type::kDdBitmap || type == gui_type::kSlideBar; }
  bool HasFrame() const { return type == gui_type::kDdBitmap; }
  bool HasSlideBarFields() const { return type == gui_type::kSlideBar; }
  bool HasListBoxFields() const { return type == gui_type::kListBox || type == gui_type::kWordList; }
};

// A new object of a type that has a class, with that class's defaults; null for any other type.
std::unique_ptr<GuiObjectRecord> CreateGuiObjectRecord(int type);

struct HapRecord {
  std::string name;           // "hapname"
  uint32_t hapFlags = 0;      // "autorefresh" 0x1, "bpopupmenu" 0x8
  std::string defaultParHap;  // "defaultparhap"
  std::string defaultParOb;   // "defaultparob"
  std::string buildNotes;     // "buildnotes"
  // The objects read for this screen, in file order, until the screen loader links them.
  std::vector<std::unique_ptr<GuiObjectRecord>> objects;
};
