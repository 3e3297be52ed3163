// The base hex of a unit category. Stand-in: the stored base hex as it stands (the facility search
// needs unit states that the units do not have yet).
#include "regions/region.h"
#include "world/world.h"

// Full form: keeps the stored base hex only while a suitable facility stands on it, else takes the
// facility nearest to the capital (category 0 falling back to the capital).
uint32_t CRegion::FindBaseHex(CWorld&, int category) {
  if (category < 0 || category > 2) return 0;
  return confirmed.baseHexes[category];
}
