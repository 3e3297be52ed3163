/*
 * Builds a new record for a listed type from a small table, leaving every other field at its
 * member default, and returns null for an unlisted type.
 */
#include "gui/screen_records.h"

namespace {

struct ClassDefaults {
  uint16_t type;
  uint32_t flags;
};

// The constructors' flags; each class's style is its type number.
constexpr ClassDefaults kClasses[] = {
    {gui_type::kNull, 0},           {gui_type::kBox, 0},        {gui_type::kString, 0},
    {gui_type::kDdBitmap, 0x200081}, {gui_type::kEdit, 0x8},    {gui_type::kListBox, 0x200051},
    {gui_type::kScrollBar, 0},      {gui_type::kSlideBar, 0},   {gui_type::kWordList, 0x200051},
};

}  // namespace

std::unique_ptr<GuiObjectRecord> CreateGuiObjectRecord(int type) {
  for (const ClassDefaults& c : kClasses) {
    // Compared as int, so a number above 65535 matches nothing instead of wrapping to a 16-bit
    // type.
    if (c.type != type) continue;
    auto object = std::make_unique<GuiObjectRecord>();
    object->type = c.type;
    object->style = c.type;
    object->flags = c.flags;
    return object;
  }
  return nullptr;
}
