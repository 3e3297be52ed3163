// Drawing the object tree: the walk that draws only what is marked for redraw, the redraw flag that
// spreads to the parents a transparent object shows through, and the styles' backgrounds.
#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "gui/framed_look.h"
#include "gui/gui_object.h"
#include "gui/object_look.h"
#include "gui/object_walk.h"
#include "gui/screen.h"
#include "gui/style_tables.h"

namespace {

bool WhollyOutside(const ObRect& rect, const ObRect& clip) {
  // Right and bottom are exclusive: a rectangle ending at x 100 is outside a clip that starts at
  // 100.
  return rect[3] <= clip[1] || rect[1] >= clip[3] || rect[2] <= clip[0] || rect[0] >= clip[2];
}

void FlushBatches() {
  Graphics().FlushQuadBatch();
  Platform().FlushFontText();
}

}  // namespace

// The depth counts levels below this object: 0 draws it alone, 1 adds its children, and a negative
// depth does not stop at any level. A hidden object or one outside the clip takes its whole
// subtree with it, even children that reach beyond its rectangle.
void Cobjects::DrawTree(int depth, bool drawSelf, const ObRect* clip, bool onlyDirty) {
  if (state & object_state::kHidden) return;
  const ObjectWalk walk;
  if (clip != nullptr && WhollyOutside(GetScreenRect(), *clip)) return;
  const bool always = (flags & object_flags::kAlwaysDraw) || App().Flag(settings_bits::kUseAlwaysdraw);
  if (always) FlushBatches();
  // Read before Draw, because BeginDraw clears the bit and the choice for the children below still
  // needs it.
  const bool marked = (state & object_state::kNeedsRedraw) != 0;
  if (drawSelf && (marked || always || !onlyDirty)) Draw(clip);
  if (depth == 0) return;
  // A redrawn parent paints over its children, so from here down they are drawn whether marked or
  // not.
  const bool childrenOnlyDirty = (marked || always) ? false : onlyDirty;
  for (Cobjects* child = FirstChild(); child; child = child->NextSibling())
    child->DrawTree(depth - 1, true, clip, childrenOnlyDirty);
}

// Child coordinates are relative to the parent, so shifting this one rectangle moves the whole
// tree for the duration of the draw.
void Cobjects::DrawTreeAt(int32_t dx, int32_t dy, int depth, bool drawSelf, const ObRect* clip, bool onlyDirty) {
  const std::array<int32_t, 4> saved = rect;
  rect = {rect[0] + dx, rect[1] + dy, rect[2] + dx, rect[3] + dy};
  DrawTree(depth, drawSelf, clip, onlyDirty);
  rect = saved;
}

bool Cobjects::BeginDraw() {
  // Cleared before the owner is called, so a mark the owner sets in NotifyObject survives for the
  // next walk.
  state &= ~object_state::kNeedsRedraw;
  if (state & object_state::kHidden) return false;
  if ((flags & object_flags::kOwnerDraw) && Owner()) Owner()->NotifyObject(this);
  if (flags & object_flags::kFlushFirst) FlushBatches();
  return true;
}

void Cobjects::Draw(const ObRect*) { BeginDraw(); }

void Cobjects::MarkForRedraw(bool spread) {
  state |= object_state::kNeedsRedraw;
  // Goes through the parent's Invalidate, which decides anew: a transparent text in a transparent
  // panel in an opaque visible window marks all three and stops there.
  if (spread && parent) parent->Invalidate();
}

// A hidden object spreads the mark even when opaque, since the parent must repaint the area it no
// longer covers.
void Cobjects::Invalidate() { MarkForRedraw(!IsOpaque() || (state & object_state::kHidden)); }

bool Cobjects::IsOpaque() const {
  const ObStyle& entry = StyleEntry(style);
  // The top byte is alpha: 0xFF102030 is opaque, 0x80102030 lets the parent show through.
  return entry.kind != 1 && (entry.backgroundOff >> 24) == 0xFF;
}

void Cobjects::DrawBackground(const ObRect*) {
  const ObStyle& entry = StyleEntry(style);
  const ObRect screen = GetScreenRect();
  // With kBarLook the framed look falls through to the rectangle below, where FrameMode supplies
  // the bevel.
  if ((flags & object_flags::kFramedLook) && !(flags & object_flags::kBarLook)) {
    DrawFramedLook(screen, LooksOn(*this), TintColour(*this, entry));
    return;
  }
  const int width = FrameWidth(*this, entry);
  if (entry.kind == 1 && width == 0) return;
  Graphics().DrawFrameRect(ToDeviceRect(screen), entry.kind == 1, FillColour(*this, entry), width,
                           FrameColour(*this, entry), FrameMode(*this));
}
