#pragma once
// Screens for tests of the game screens' handlers, described in code and written as ".HAPX" files by
// the program's own screen writer, so that a test reads them back through the screen loader as the
// program reads its content: every value an object holds comes from a file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_object.h"
#include "gui/gui_types.h"
#include "platform/result_codes.h"

// One object as its file holds it. By default a box that reports an action when clicked.
struct FixtureObject {
  std::string name;
  int32_t action = 0;                    // "obAction"
  std::array<uint8_t, 4> bindings{};     // "obUdefxc": region, value, hex and slot codes
  int32_t value = 0;                     // "obUdef"
  std::string userText;                  // "obUdefxp"
  uint16_t type = gui_type::kBox;
  uint32_t flags = object_flags::kActionOnClick;  // "obFlags"
  uint32_t state = 0;                    // "obState"
  int32_t display = 0;                   // "obData"
  int32_t textLength = 0;                // "teLen" of a text or edit object: what it can hold
  std::string parent;                    // the object it hangs in; empty: the root
};

struct FixtureScreen {
  std::string name;
  std::vector<FixtureObject> objects;
  bool popupMenu = false;                // "bpopupmenu"
  int32_t rootValue = 0;                 // the root's "obUdef"
  // Where the screen opens by default ("defaultparhap", "defaultparob").
  std::string defaultScreen;
  std::string defaultObject;
};

// Writes `screen` + ".HAPX" into `folder` (ending in '/'). The objects lie 20 pixels apart in a
// column of the 400 x 300 root, each 100 by 16 (a list box 100 by 100). kResultOk when written.
ResultCode WriteFixtureScreen(const std::string& folder, const FixtureScreen& screen);
