// The popup menus the interface drops down at the pointer: "POPUPMENU" (an object's own menu) and
// the map's menus "POPUPMENUMAP" (a hex), "POPUPMENUMAPB" (a battle zone), "POPUPMENUMAPF" (a
// front), "POPUPMENUMAPH" (a hotspot), "POPUPMENUMAPT" (a target), "POPUPMENUMAPO" (the orders
// for the selected units at a hex) and "POPUPMENUMAPU" (the units a click on a stack gathered).
// Each lists its choices; a
// picked choice runs the action its row names, and any choice closes the menu. The map menus' entries
// ("MENUMAP", written with the styles) show row screens of their own.
#include "screen_families/screen_parts.h"
#include "support/map_menu_entries.h"

using namespace layout;
using namespace screen_parts;

namespace {

// A menu's choices: a list whose picked row runs its action (the popup-menu relay); a map menu's
// list shows the "MENUMAP" entries of its menu (the screen's open parameter) for the selected hex.
void PopupMenu(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* title,
               int32_t choices) {
  ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, 220, 200), style::kWindow);
  s.screen().hapFlags |= hap_flags::kPopupMenu;
  Cobjects& root = s.root();
  s.Text(root, "Title", At(10, 8, 200, 20), style::kHeading, title);
  s.List(root, "Choices", At(8, 34, 204, 126), choices, action::kPopupMenuRelay);
  s.Button(root, "Close", At(60, 166, 100, 26), "Close", action::kClosePopups);
}

// The row a map menu's entry shows: its words.
void MenuRow(ScreenList& list, std::deque<ScreenBuilder>& built, const char* name, const char* text) {
  ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, 188, 22), style::kNone, built_flags::kInert);
  s.Text(s.root(), "Words", At(6, 3, 180, 16), style::kText, text);
}

// The unit popup: its list "LB1" (the root's first child, which the Ctrl notice reads) shows one row
// per unit gathered, its label, and over two or more units an "All units" row at the head. A picked
// row selects its unit, the all row every unit listed; with Ctrl held the popup stays for more
// picks. The list's display sizes the popup to its rows.
void UnitPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& all =
      built.emplace_back(list, "POPUPMENUMAPU_A", At(0, 0, 200, 20), style::kNone, built_flags::kInert);
  all.Text(all.root(), "Words", At(6, 2, 188, 16), style::kHeading, "All units");
  ScreenBuilder& row =
      built.emplace_back(list, "POPUPMENUMAPU_R", At(0, 0, 200, 20), style::kNone, built_flags::kInert);
  Cobstring& label = row.Text(row.root(), "UnitLabel", At(6, 2, 188, 16), style::kText, "");
  label.data = display::kUnitLabel;
  label.udefxc[binding::kValueByte] = binding::kOpenParamUnit;

  ScreenBuilder& s = built.emplace_back(list, "POPUPMENUMAPU", At(0, 0, 216, 200), style::kWindow);
  s.screen().hapFlags |= hap_flags::kPopupMenu;
  s.TemplateList(s.root(), "LB1", At(8, 8, 200, 184), display::kUnitPopupList, action::kPickListedUnits,
                 "POPUPMENUMAPU_R", nullptr);
}

// The target popup: an order aimed at a unit (the popup's open parameter) asks which of the hex's
// enemy units it aims at; its first row, the order's name, aims it at the hex. A pick gives the
// order to the selected units and closes the popup.
void TargetPopup(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, "POPUPMENUMAPT", At(0, 0, 220, 200), style::kWindow);
  s.screen().hapFlags |= hap_flags::kPopupMenu;
  Cobjects& root = s.root();
  s.Text(root, "Title", At(10, 8, 200, 20), style::kHeading, "Target");
  s.TemplateList(root, "Choices", At(8, 34, 204, 126), display::kTargetList, action::kOrderPickedTarget,
                 "POPUPMENUMAPU_R", nullptr);
  s.Button(root, "Close", At(60, 166, 100, 26), "Close", action::kClosePopups);
}

}  // namespace

void PopupMenus(ScreenList& list, std::deque<ScreenBuilder>& built) {
  PopupMenu(list, built, "POPUPMENU", "Choices", 0);
  PopupMenu(list, built, "POPUPMENUMAP", "This place", display::kMapMenuList);
  PopupMenu(list, built, "POPUPMENUMAPB", "Battle zone", display::kMapMenuList);
  PopupMenu(list, built, "POPUPMENUMAPF", "Front", display::kMapMenuList);
  PopupMenu(list, built, "POPUPMENUMAPH", "Hotspot", display::kMapMenuList);
  PopupMenu(list, built, "POPUPMENUMAPO", "Orders here", display::kMapMenuList);
  UnitPopup(list, built);
  TargetPopup(list, built);
  for (const MapMenuEntry& entry : MapMenuEntries()) MenuRow(list, built, entry.row, entry.text);
}
