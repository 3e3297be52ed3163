// Drawing text objects: the background, then the text aligned in the rectangle with the style's
// font and text colour.
#include <optional>

#include "gfx/font.h"
#include "gfx/graphics.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"
#include "gui/style_tables.h"

namespace {

// Two bits, either of which is enough for bottom alignment.
constexpr uint32_t kJustifyBottom = 0x18;
constexpr uint32_t kJustifyRight = 0x2;
constexpr uint32_t kJustifyCentre = 0x4;
// Opaque text: the style gives text colours as RGB.
constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

uint32_t TextDrawFlags(uint16_t type, uint32_t objectFlags, int32_t justify, bool measure) {
  const bool alternative = (objectFlags & object_flags::kAltText) != 0;
  uint32_t value = 0;
  if (measure) value = alternative ? 0x8C50 : 0xC20;
  else value = alternative ? 0x8950 : 0x920;
  const uint32_t just = static_cast<uint32_t>(justify);
  // Bottom takes precedence over middle. Middle is added only when drawing a text that is neither
  // an edit field nor uses the alternative flags, so measuring never gets it.
  if (just & kJustifyBottom) {
    value |= text_flags::kBottom;
  } else if (!measure && type != gui_type::kEdit && !alternative) {
    value |= text_flags::kMiddle;
  }
  // Centre counts only together with right: justify 6 centres, 2 aligns right, 4 alone adds
  // nothing.
  if ((just & kJustifyRight) && (just & kJustifyCentre)) value |= text_flags::kCentre;
  else if (just & kJustifyRight) value |= text_flags::kRight;
  return value;
}

const std::string& Cobstring::ShownText() const {
  if (LooksOn(*this) && !text.textSel.empty()) return text.textSel;
  return text.text;
}

void Cobstring::Draw(const ObRect* clip) {
  if (!BeginDraw()) return;
  const ObRect screen = GetScreenRect();
  std::optional<ObRect> deviceClip;
  // With a clip given, both branches yield the overlap: screen {10,10,110,30} and clip
  // {50,0,200,100} give {50,10,110,30}. Without one, only kClipText limits drawing to the object's
  // own rectangle.
  if (flags & object_flags::kClipText) deviceClip = clip ? IntersectRects(screen, *clip) : screen;
  else if (clip) deviceClip = IntersectRects(*clip, screen);
  CGraphics& graphics = Graphics();
  Viewport saved;
  if (deviceClip) {
    // An empty overlap leaves before the viewport is touched. Once IntersectClipRect succeeds,
    // control must reach RestoreViewport below, or later objects would draw with this clip.
    if (RectIsEmpty(*deviceClip)) return;
    const ObRect& c = *deviceClip;
    if (graphics.IntersectClipRect(c[0], c[1], c[2], c[3], &saved) != kResultOk) return;
  }
  DrawBackground(clip);

  const ObStyle& entry = StyleEntry(style);
  const bool on = LooksOn(*this);
  ObRect area = screen;
  // The text is moved, not shrunk, by the size of the off width: a width of -2 or 2 shifts it 2
  // right and 2 down while on.
  if ((flags & object_flags::kFramedLook) && on) {
    const int inset = entry.FrameOff() < 0 ? -entry.FrameOff() : entry.FrameOff();
    RectOffset(area, inset, inset);
  }
  if (CFont* font = ResolveFont(entry)) {
    const std::string& shown = ShownText();
    platform::Rect target = ToDeviceRect(area);
    // The caret position is a character index, here the end of the shown text; -1 means no caret.
    const int caret = (state & object_state::kHasFocus) ? static_cast<int>(shown.size()) : -1;
    font->DrawText(shown.c_str(), &target, TextDrawFlags(type, flags, text.justify, false),
                   (on ? entry.textColourOn : entry.textColourOff) | kOpaque, caret);
  }
  if (deviceClip) graphics.RestoreViewport(&saved);
}

void Cobstring::FitRectToText(ObRect* out) {
  ObRect& target = out != nullptr ? *out : rect;
  CFont* font = ResolveFont(StyleEntry(style));
  // Without a font the rectangle keeps its old size.
  if (font == nullptr) return;
  platform::Rect extent{};
  font->DrawText(ShownText().c_str(), &extent, TextDrawFlags(type, flags, text.justify, true), 0, -1);
  // The extent is measured from 0,0, so it is added to the left and top: left 10 with a measured
  // right of 80 gives right 90.
  target[2] = target[0] + extent.right;
  target[3] = target[1] + extent.bottom;
}
