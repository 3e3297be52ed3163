/*
 * Adds the parts that several screens have in common to a ScreenBuilder: a centred frame, anchored
 * boxes, a popup's fittings, columns of buttons and headed panels. Each helper works under a
 * parent it is given or under the builder's root, and those that make a container return it, so
 * the caller can go on adding contents there. LobbyPage is built on CentredFrame.
 */
#include "screen_families/screen_parts.h"

#include <string>

#include "gui/object_placement.h"

namespace screen_parts {

using namespace layout;

Cobbox& CentredFrame(ScreenBuilder& s, Cobjects& root) {
  root.data = placement_id::kFill;
  Cobbox& frame = s.Box(root, "CentreFrame", kFullScreen, style::kNone, object_flags::kPassThrough);
  frame.data = placement_id::kCentre;
  return frame;
}

Cobbox& AnchorBox(ScreenBuilder& s, Cobjects& parent, const char* name, Cell rect, int32_t placement, int32_t where) {
  Cobbox& box = s.Box(parent, name, rect, style::kNone, object_flags::kPassThrough);
  box.data = placement;
  box.udef = where;
  return box;
}

void MinimapHost(ScreenBuilder& s, Cobjects& parent, Cell rect) {
  Cobbox& host = s.Box(parent, "Minimap", rect, style::kPanel);
  host.data = 98;
  host.action = 98;
}

Cobjects& PopupWindow(ScreenBuilder& s, int32_t icon, const char* title, const char* message) {
  Cobjects& root = s.root();
  // The parts are placed from the root's own width, so its rect must be final before this call. In
  // a root 400 wide the title spans 52 to 362 and the close box 374 to 390.
  const int32_t width = root.rect[2] - root.rect[0];
  s.Picture(root, "Icon", At(12, 12, 32, 32), icon, style::kPicture, built_flags::kInert);
  s.Text(root, "Title", At(52, 16, width - 90, 24), style::kHeading, title);
  s.Picture(root, "Close", At(width - 26, 10, 16, 16), bitmap::kClose, style::kIconButton, built_flags::kPictureButton)
      .action = action::kClosePopups;
  s.Box(root, "Rule", At(12, 52, width - 24, 2), style::kTitleBar, built_flags::kInert);
  if (message != nullptr) s.Text(root, "Message", At(16, 66, width - 32, 20), style::kText, message);
  return root;
}

void ButtonColumn(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, int32_t width, int32_t gap,
                  std::initializer_list<ButtonEntry> entries) {
  for (const ButtonEntry& entry : entries) {
    s.Button(parent, entry.name, At(x, y, width, kButtonHeight), entry.text, entry.action, entry.value, entry.toolTip);
    // With a gap of 4 the buttons' tops lie 36 apart: y, y + 36, y + 72.
    y += kButtonHeight + gap;
  }
}

Cobjects& LobbyPage(ScreenBuilder& s, const char* title) {
  Cobjects& frame = CentredFrame(s, s.root());
  s.Text(frame, "Title", At(212, 18, 600, 36), style::kTitle, title, kJustCentre);
  return frame;
}

Cobbox& HeadedPanel(ScreenBuilder& s, Cobjects& parent, const char* name, Cell rect, const char* heading) {
  Cobbox& panel = s.Box(parent, name, rect, style::kPanel);
  // The heading's cell counts from the panel's corner, not from the parent's.
  s.Text(panel, (std::string(name) + "Head").c_str(), At(0, 10, rect.Width(), 24), style::kHeading, heading,
         kJustCentre);
  return panel;
}

}  // namespace screen_parts
