#pragma once
// What the daily hex pass counts for this machine's player alone: the structures of the local region
// by type and the theatre areas the local player sees held. Each machine of a game plays another
// region, so these counts differ between machines: they live here, in memory, and never in a stored
// record (unit types and theatre areas are the same on every machine). Refilled by every hex pass.
#include <cstdint>
#include <vector>

struct LocalHexView {
  std::vector<uint16_t> activeStructures;    // by unit type number
  std::vector<uint16_t> inactiveStructures;  // by unit type number
  std::vector<uint32_t> areaHexCount;        // by theatre area: special hexes the local player sees held
  std::vector<uint8_t> areaFlags;            // by theatre area: 0x20 when the local player sees it held

  void Reset(size_t typeCount, size_t areaCount) {
    activeStructures.assign(typeCount, 0);
    inactiveStructures.assign(typeCount, 0);
    areaHexCount.assign(areaCount, 0);
    areaFlags.assign(areaCount, 0);
  }
};
