// Drawing list boxes: the background, then the rows of the row container inside the client
// rectangle, scrolled.
#include <algorithm>

#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"

namespace {


bool Shown(const Cobjects* part) { return part != nullptr && !(part->state & object_state::kHidden); }

}  // namespace

// Works inward from the screen rectangle, held as left, top, right, bottom. A null or hidden part
// takes no room, so the rows gain the width of a hidden scroll bar.
ObRect Coblistbox::GetClientRect() const {
  ObRect client = GetScreenRect();
  if (flags & list_box_flags::kArrows) {
    if (Shown(arrows[0])) client[1] += Coblistbox::kArrowHeight;
    if (Shown(arrows[1])) client[3] -= Coblistbox::kArrowHeight;
  }
  if (Shown(scrollBar)) client[2] -= scrollBar->rect[2] - scrollBar->rect[0];
  return client;
}

void Coblistbox::Draw(const ObRect* clip) {
  if (!BeginDraw()) return;
  DrawBackground(clip);
  if (!rowContainer || scrollBar == nullptr) return;
  const ObRect client = GetClientRect();
  const ObRect rowClip = clip ? IntersectRects(client, *clip) : client;
  if (RectIsEmpty(rowClip)) return;
  CGraphics& graphics = Graphics();
  Viewport saved;
  // Once this succeeds the clip stays narrowed until RestoreViewport, so no return may come
  // between the two.
  if (graphics.IntersectClipRect(rowClip[0], rowClip[1], rowClip[2], rowClip[3], &saved) != kResultOk) return;
  // Rows lie one under another: those above the clip are passed over, the first below it ends the walk.
  const int32_t dy = client[1] - scrollOffset;
  for (Cobjects* row = rowContainer->FirstChild(); row; row = row->NextSibling()) {
    // Touching edges count as outside: with a clip from 100 to 200, a row starting at 200 ends the
    // walk and one ending at 100 is skipped.
    if (row->rect[1] + dy >= rowClip[3]) break;
    if (row->rect[3] + dy <= rowClip[1]) continue;
    row->DrawTreeAt(client[0], dy, kUnlimitedDepth, true, &rowClip, false);
  }
  graphics.RestoreViewport(&saved);
}

void Cobwordlist::Draw(const ObRect* clip) {
  const bool focused = (state & object_state::kHasFocus) != 0;
  // The caret is a real character in the text and cursorShown records its presence. Acting only
  // when the two differ keeps repeated draws from inserting it again.
  if (focused != cursorShown) {
    if (focused) {
      const size_t at = std::min(static_cast<size_t>(std::max(cursor, 0)), text.size());
      text.insert(at, 1, static_cast<char>(CFont::kCaretCode));
      cursorShown = true;
    } else {
      RemoveCursorCharacter();
    }
    Layout();
  }
  Coblistbox::Draw(clip);
}
