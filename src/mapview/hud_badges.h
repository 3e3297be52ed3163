#pragma once
// The badges the HUD pass floats over theatre areas and theatres. A hex names its theatre (cell
// byte 15, five bits) and its area within it (byte 14); an area's hex is its reference hex (word 2 of
// its record) and a theatre's home is its centre hex (the column and row of its record).
//
// - The area badge ("HUD_BZ") stands on an area's reference hex when the area lies in the selection's
//   theatre (the theatre of the hex selected last) and the local region knows the area (bit 6 or 7 of its byte in the
//   area's record). A theatre's centre hex whose area has no reference hex carries it too, on the same terms.
// - The theatre's badge ("HUD_TH") stands on every theatre's centre hex.
#include <cstdint>
#include <vector>

#include "mapview/visible_hexes.h"

class CMapView;
class CWorld;

struct HexBadges {
  bool area = false;     // "HUD_BZ"
  bool theatre = false;  // "HUD_TH"
  bool Any() const { return area || theatre; }
};

// The badges of the cell at packed position `hex`, `selectedTheatre` the selection's theatre. Reads an area's reference
// hex, which the end of day changes: the caller holds the simulation lock.
HexBadges BadgesOfHex(const CWorld& world, uint32_t cell, uint32_t hex, int selectedTheatre);

// A visible hex with badges, as the HUD pass last gathered it.
struct HudBadge {
  uint32_t hex = 0;  // packed
  VisibleHex place;
  HexBadges badges;
};

// The badges of the visible hexes gathered into the view's list afresh when the frame gets the
// simulation lock at once (never a wait); otherwise the list keeps what was last gathered.
void GatherHudBadges(CMapView& view, int selectedTheatre);
