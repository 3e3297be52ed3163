#pragma once
// An entry of the map's popup menus (rows 0..255, "MENUMAP" and "MENUMAPTEXT"): the menu it belongs
// to, the action a pick of it runs with its value (the popup-menu relay's row), the flags that say
// where it applies (screens/map_menu_list.cpp) and the row screen it may name.
#include <cstdint>
#include <string>

inline constexpr int kMenuMapRowCount = 256;

struct MenuMapRow {
  std::string name;        // column 0
  int32_t values[3] = {};  // columns 1..3: the menu, the action and its value
  static constexpr int kMenu = 0, kAction = 1, kActionValue = 2;
  uint32_t word = 0;       // column 4
  uint32_t flags = 0;      // columns 5..36
  uint8_t byte37 = 0;      // column 37
  std::string text;        // "MENUMAPTEXT"
};
