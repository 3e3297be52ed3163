#pragma once
// The texts that override a region's own by region id ("REGIONTEXT"); an empty text overrides
// nothing.
#include <array>
#include <string>

struct RegionTextEntry {
  std::array<std::string, 3> texts;  // [0] the display name
};
