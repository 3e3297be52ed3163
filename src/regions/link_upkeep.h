#pragma once
// What one finished link (a hex's road or line layer) of a type costs its region a day: the type's
// value per unit of work, over the map distance the type spans (a hex across for a type placed on any
// coverage, else the map's scale), over 100 or 40, at the world market's relative rate. Cities and
// garrisons cost nothing. The daily map pass charges it; the placement panels show it a year at a time.
#include "world/world.h"

struct LinkScales {
  float hexSize = 0;   // the map header's hex size
  float mapScale = 0;  // the map header's scale
  float relRate = 0;   // "wmrelrate"
};

// The scales of the world's map and economy (a rate of 0 without an economy).
LinkScales LinkScalesOf(const CWorld& world);

float LinkUpkeepPerDay(const CWorld& world, const LinkScales& scales, const UnitType& type, int regionNumber);
