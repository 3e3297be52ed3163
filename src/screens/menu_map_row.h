#pragma once
// A place of the main menu's map (rows 0..255, "MENUMAP" and "MENUMAPTEXT").
#include <cstdint>
#include <string>

inline constexpr int kMenuMapRowCount = 256;

struct MenuMapRow {
  std::string name;        // column 0
  int32_t values[3] = {};  // columns 1..3
  uint32_t word = 0;       // column 4
  uint32_t flags = 0;      // columns 5..36
  uint8_t byte37 = 0;      // column 37
  std::string text;        // "MENUMAPTEXT"
};
