// The popup menus the interface drops down at the pointer: "POPUPMENU" (an object's own menu) and
// the map's menus "POPUPMENUMAP" (a hex), "POPUPMENUMAPB" (a battle zone), "POPUPMENUMAPF" (a
// front), "POPUPMENUMAPH" (a hotspot) and "POPUPMENUMAPT" (a target). Each lists its choices; a
// picked choice runs the action its row names, and any choice closes the menu.
#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

void PopupMenu(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* title) {
  ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, 220, 200), style::kWindow);
  s.screen().hapFlags |= hap_flags::kPopupMenu;
  Cobjects& root = s.root();
  s.Text(root, "Title", At(10, 8, 200, 20), style::kHeading, title);
  s.List(root, "Choices", At(8, 34, 204, 126), 0, action::kPopupMenuRelay);
  s.Button(root, "Close", At(60, 166, 100, 26), "Close", action::kClosePopups);
}

}  // namespace

void PopupMenus(ScreenList& list, std::deque<ScreenBuilder>& built) {
  PopupMenu(list, built, "POPUPMENU", "Choices");
  PopupMenu(list, built, "POPUPMENUMAP", "This place");
  PopupMenu(list, built, "POPUPMENUMAPB", "Battle zone");
  PopupMenu(list, built, "POPUPMENUMAPF", "Front");
  PopupMenu(list, built, "POPUPMENUMAPH", "Hotspot");
  PopupMenu(list, built, "POPUPMENUMAPT", "Target");
}
