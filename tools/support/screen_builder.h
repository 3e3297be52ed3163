#pragma once
// Builds a screen's object tree in memory for the screen tool, which then saves it with the screen
// file writer. Every object is owned by the screen's tree; rectangles are relative to the parent.
#include <cstdint>
#include <string>

#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "support/interface_layout.h"

// teJust values: centred, right-aligned.
inline constexpr int32_t kJustCentre = 6;
inline constexpr int32_t kJustRight = 2;

// Behaviour words of the interface's kinds of object.
namespace built_flags {
// A button: the framed look, on while the button is held (its screen hears of the click), off
// again on release, and drawn in its hover colours while the pointer rests on it.
inline constexpr uint32_t kButton = 0x1 | 0x20 | 0x40 | 0x80 | 0x200000;
// A button that reports its click without turning on, so no change of its on bit is reported.
inline constexpr uint32_t kClickOnlyButton = 0x20 | 0x40 | 0x200000;
// A picture that acts like a button.
inline constexpr uint32_t kPictureButton = 0x40 | 0x80 | 0x200000;
// Words or panels that never take the pointer.
inline constexpr uint32_t kInert = 0x20000;
// A panel drawn with the framed look.
inline constexpr uint32_t kFramed = 0x20 | 0x20000;
// A check box: a click flips it and reports the action.
inline constexpr uint32_t kCheckBox = 0x1 | 0x40;
// A group of radio entries: its value is the chosen entry's "obUdef"; clicks between the entries
// pass through it.
inline constexpr uint32_t kGroup = 0x40000 | 0x10000;
// A radio entry drawn as a button: a click turns it on (its siblings off) and it stays on.
inline constexpr uint32_t kRadioEntry = 0x1 | 0x10 | 0x20 | 0x200000;
}  // namespace built_flags

class ScreenBuilder {
 public:
  // A screen of that name whose root is a box of the given style over `rect`.
  ScreenBuilder(ScreenList& list, const std::string& name, layout::Cell rect, int32_t rootStyle,
                uint32_t rootFlags = 0);

  CHap& screen() { return screen_; }
  Cobjects& root() { return *screen_.root; }

  Cobbox& Box(Cobjects& parent, const char* name, layout::Cell rect, int32_t style, uint32_t flags = 0);
  // A text object. An empty one is a text the game fills (a display id, a caption set by code): it
  // gets room for kFilledTextCapacity characters, since a text is cut to its object's capacity.
  Cobstring& Text(Cobjects& parent, const char* name, layout::Cell rect, int32_t style, const char* text,
                  int32_t just = 0, uint32_t flags = built_flags::kInert);
  static constexpr int32_t kFilledTextCapacity = 127;
  Cobstring& Button(Cobjects& parent, const char* name, layout::Cell rect, const char* text, int32_t action,
                    int32_t value = 0, const char* toolTip = nullptr);
  Cobddbitmap& Picture(Cobjects& parent, const char* name, layout::Cell rect, int32_t bitmapStyle,
                       int32_t style = layout::style::kPicture, uint32_t flags = 0);
  // A check box (the check picture) with its caption, named `name` + "Text", to the right of it.
  Cobddbitmap& CheckBox(Cobjects& parent, const char* name, int32_t x, int32_t y, int32_t captionWidth,
                        const char* caption, int32_t action, int32_t display);
  // A group box for radio entries; its own display and action id set and read the group's value.
  Cobbox& Group(Cobjects& parent, const char* name, layout::Cell rect, int32_t display, int32_t action,
                int32_t value = 0);
  // A radio entry of a group, worth `value`; its display id may name it from a list by that value.
  Cobstring& RadioEntry(Cobbox& group, const char* name, layout::Cell rect, const char* text, int32_t value,
                        int32_t display);
  Cobedit& Edit(Cobjects& parent, const char* name, layout::Cell rect, int32_t length, int32_t action);
  Coblistbox& List(Cobjects& parent, const char* name, layout::Cell rect, int32_t display, int32_t action);
  // A list whose rows show the screen `rowScreen` (the list's own text) and, in a grouped list, whose
  // group headers show `headerScreen` ("headerhap"); either may be null.
  Coblistbox& TemplateList(Cobjects& parent, const char* name, layout::Cell rect, int32_t display, int32_t action,
                           const char* rowScreen, const char* headerScreen);
  Cobwordlist& Words(Cobjects& parent, const char* name, layout::Cell rect, int32_t style, int32_t display);
  // A horizontal slide bar over 0..1: filled up to its value, with a thumb the pointer drags, plain
  // rectangles in the slide bar's style.
  Cobslidebar& SlideBar(Cobjects& parent, const char* name, layout::Cell rect, int32_t action, int32_t display);

  // Writes the screen to "HAPS\\" + its name + ".HAPX". False, with a message, on failure.
  bool Save();

 private:
  template <typename Object>
  Object& Add(Cobjects& parent, Object* object, const char* name, layout::Cell rect);

  CHap screen_;
};
