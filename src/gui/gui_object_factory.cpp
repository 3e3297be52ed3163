/*
 * Two lookups share one set of type numbers: a switch that builds an object and a table, indexed
 * by the number itself, that gives a keyword. They don't cover the same numbers: 2 has the keyword
 * "OBTEXT" but builds nothing, so a keyword is no proof that an object can be made.
 */
#include "gui/gui_object_factory.h"

#include <iterator>

#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"

std::unique_ptr<Cobjects> CreateGuiObject(int type) {
  switch (type) {
    case gui_type::kNull: return std::make_unique<Cobnull>();
    case gui_type::kBox: return std::make_unique<Cobbox>();
    case gui_type::kString: return std::make_unique<Cobstring>();
    case gui_type::kDdBitmap: return std::make_unique<Cobddbitmap>();
    case gui_type::kEdit: return std::make_unique<Cobedit>();
    case gui_type::kListBox: return std::make_unique<Coblistbox>();
    case gui_type::kScrollBar: return std::make_unique<Cobscrollbar>();
    case gui_type::kSlideBar: return std::make_unique<Cobslidebar>();
    case gui_type::kWordList: return std::make_unique<Cobwordlist>();
    default: return nullptr;
  }
}

const char* GuiTypeKeyword(int type) {
  static constexpr const char* kKeywords[] = {
      "OBNULL", "OBBOX", "OBTEXT", "OBSTRING", "OBBITMAP", "OBICON", "OBDDBITMAP", "", "", "", "", "", "",
      "",       "",      "",       "OBANIM", "OBEDIT",   "OBEDITNUM", "OBLISTBOX", "OBSCROLLER", "OBSLIDEBAR",
      "OBVIDEO", "OBWORDLIST"};
  // An entry's position is its type number. This catches a changed count, not two entries swapped.
  static_assert(std::size(kKeywords) == 24);
  if (type < 0 || static_cast<size_t>(type) >= std::size(kKeywords)) return "UNKNOWN";
  return kKeywords[type];
}
