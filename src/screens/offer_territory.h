#pragma once
// The territory one region may give another in a deal: four items, each a set of the giver's hexes
// drawn from where the two regions meet, counted from the map's owners as they stand. A deal names
// the hexes themselves, so the receiver gets what the giver held when the offer was drafted; a hex
// lost meanwhile makes the deal fail whole when it is answered. The giver's capital is never among
// them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "regions/dip_offer.h"

class CWorld;

// The items, by number (item n is hex kind n - 1 of an offer list).
namespace territory_item {
inline constexpr int kBorder = 1;    // the giver's hexes next to the receiver's land
inline constexpr int kBelt = 2;      // the giver's hexes up to kBeltDepth steps from the receiver's land
inline constexpr int kCity = 3;      // the giver's named place nearest the receiver's capital, with its ring
inline constexpr int kProvince = 4;  // the giver's hexes of the area that holds most of its border hexes
}  // namespace territory_item
inline constexpr int kBeltDepth = 3;

// The localised phrases ("localphrases") of the items' rows: the four names by item, and the row's
// line with the name, the area and the count ("%s: %s (%s hexes)"), apart for a single hex.
namespace territory_phrase {
inline constexpr int kFirstItemName = 85;  // items 1..4 at 85..88
inline constexpr int kLine = 89;
inline constexpr int kLineOneHex = 90;
}  // namespace territory_phrase

// Item n's hexes at entry n - 1, in map order (packed positions); an empty entry offers nothing. An
// empty table for regions that do not both hold land.
using TerritoryTable = std::array<std::vector<uint32_t>, kOfferHexKinds>;
TerritoryTable FillTerritoryTable(const CWorld& world, int giver, int receiver);

// What an item's row says, in the localised phrases: "Border hexes: 1,200 sq km (3 hexes)", the area
// at the map's scale.
std::string TerritoryItemText(const CWorld& world, int item, size_t hexes);
