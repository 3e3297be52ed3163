// Word lists: a text cut into rows that fit the list's width.
#include <algorithm>

#include "gfx/font.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/style_tables.h"

namespace {

constexpr uint8_t kPilcrow = 182;  // breaks the line like a newline

}  // namespace

// The copy lays out its own rows from its own text once its parts are cloned.
std::unique_ptr<Cobjects> Cobwordlist::Clone() const {
  std::unique_ptr<Cobjects> copy = WithClonedParts(CloneOf(*this));
  static_cast<Cobwordlist&>(*copy).Layout();
  return copy;
}

void Cobwordlist::ResolveAfterLoad(ScreenList& screens) {
  Cobjects::ResolveAfterLoad(screens);
  BuildParts(rect[2] - rect[0], rect[3] - rect[1]);
}

// The old text goes as a whole, with any caret in it, so the cursor is only reset and not removed.
// A negative capacity becomes 0, with which SetCursor accepts no position.
void Cobwordlist::SetText(const char* newText, int32_t newCapacity, bool resetScroll) {
  if (resetScroll && scrollBar != nullptr) scrollBar->SetFloatValue(0.0f, true);
  capacity = std::max(newCapacity, 0);
  cursor = 0;
  cursorShown = false;
  text = newText != nullptr ? newText : "";
  Layout();
}

void Cobwordlist::Layout() {
  SaveSelection();
  Clear(false);
  const int32_t barWidth = scrollBar != nullptr ? scrollBar->rect[2] - scrollBar->rect[0] : 0;
  const float available = static_cast<float>(rect[2] - rect[0] - barWidth);
  const CFont* font = ResolveFont(StyleEntry(style));

  int32_t line = 0;
  size_t start = 0;
  const size_t length = text.size();
  while (start < length) {
    // Each row takes as many characters as fit. With glyphs 10 wide and 35 available, "ab cd"
    // overflows at "c" (40), so the row ends at the space: end is 2, next is 3, and "cd" starts
    // the next row.
    size_t end = length, next = length;  // the line is [start, end); the next one starts at next
    size_t breakAt = std::string::npos;
    float width = 0;
    for (size_t i = start; i < length; ++i) {
      const auto c = static_cast<uint8_t>(text[i]);
      // The break character belongs to no row. Two in a row give an empty row between them, but
      // one at the very end of the text adds no row after it.
      if (c == '\n' || c == kPilcrow) {
        end = i;
        next = i + 1;
        break;
      }
      // Noted before the width is tested, so a space that itself overflows the line is where the
      // line breaks.
      if (c <= ' ') breakAt = i;
      // Without a font every width is 0 and only the break characters end a row.
      width += font != nullptr ? font->GlyphWidth(c) : 0.0f;
      if (width > available) {
        if (breakAt != std::string::npos) {
          end = breakAt;
          next = breakAt + 1;
        } else {
          // A character wider than the whole line still takes a line of its own.
          end = next = std::max(i, start + 1);
        }
        break;
      }
    }
    // Rows are numbered from 1, and each is given the offset in the text at which it starts.
    AddTextRowCopy(text.substr(start, end - start).c_str(), BindingValue::Number(++line), static_cast<int32_t>(start),
                   0, false, false);
    // In every case next lies beyond start, which is what ends the outer loop.
    start = next;
  }
  Relayout();
  if (scrollBar != nullptr) scrollBar->SetFloatValue(savedScroll, true);
}

// The old caret goes first, so that the position counts in the plain text and there is never a
// second caret. A capacity of 10 accepts 0 to 8; position 8 in a text of 5 characters puts the
// caret at its end, 5. The rows are not laid out again here.
void Cobwordlist::SetCursor(int32_t at) {
  RemoveCursorCharacter();
  if (at < 0 || at >= capacity - 1) return;
  const size_t place = std::min(static_cast<size_t>(at), text.size());
  text.insert(place, 1, static_cast<char>(CFont::kCaretCode));
  cursor = static_cast<int32_t>(place);
  cursorShown = true;
}

void Cobwordlist::RemoveCursorCharacter() {
  if (!cursorShown) return;
  // The caret is a real character of the text, so the index is checked against the text's present
  // size before erasing.
  if (cursor >= 0 && static_cast<size_t>(cursor) < text.size()) text.erase(static_cast<size_t>(cursor), 1);
  cursorShown = false;
}

void Cobwordlist::DeleteSelection(bool relayout) {
  RemoveCursorCharacter();
  cursor = 0;
  if (relayout) Layout();
}
