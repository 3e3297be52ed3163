#pragma once
// What the interface chooses for the hex overlays to show beyond the player's overlay switches.
#include <cstdint>

struct MapOverlaySelectors {
  int selectedResource = 0;     // 1..8, 0 none: shown whatever "ovshowresources:" says
  int defaultResource = 0;      // the resources overlay's resource when none is selected
  int highlightedUnitType = 0;  // 0 none
  int deploymentMode = 0;       // -1..3, 0 none
  int highlightScope = 0;       // 0 the selected cell's owner, 1 its occupancy, above 1 everywhere
  int selectedZone = 0;         // 0 none
};
