#pragma once
// The entries of the map's popup menus ("MENUMAP"): the row screen each shows, its words, the menu
// it belongs to (1: the hex's menu that a right click on the map opens; 0: the orders a Ctrl+right
// click offers the selected units there), the action a pick of it runs with its value, and where it
// applies (the flags of screens/map_menu_list.cpp).
#include <cstdint>
#include <span>

#include "support/interface_layout.h"

struct MapMenuEntry {
  const char* row;   // the row screen, named in the entry
  const char* text;  // what the row shows
  int32_t menu;
  int32_t action;
  int32_t value;
  uint32_t flags;
};

inline constexpr int32_t kMoveOrderKind = 1;  // the sample world's "Move" (INI\\Units.CSV, "ORDERS")

namespace map_menu_flags {
inline constexpr uint32_t kOwnRow = 0x1;         // the entry shows its own row screen
inline constexpr uint32_t kAnyOwner = 0xF00000;  // any relation to the hex's owner, none too
}  // namespace map_menu_flags

inline std::span<const MapMenuEntry> MapMenuEntries() {
  using namespace map_menu_flags;
  static constexpr MapMenuEntry kEntries[] = {
      {"MM_ZONE", "Zone priorities", 1, layout::action::kRulesPopup, 0, kOwnRow | kAnyOwner},
      {"MM_THEATRE", "Theatre priorities", 1, layout::action::kRulesPopup, 1, kOwnRow | kAnyOwner},
      {"MM_MOVE", "Move here", 0, layout::action::kOrderSelectionHere, kMoveOrderKind, kOwnRow | kAnyOwner},
  };
  return kEntries;
}
