/*
 * Works out which hexes a giver could cede and words the row for each such item. A search outward
 * from the receiver's land gives each nearby hex its distance, and one pass over the giver's hexes
 * then fills border and belt while noting the best city and the border count per area. City and
 * province follow, since they depend on the finished pass. The capital and the hex whose position
 * means "none" are kept out of all four items.
 */
#include "screens/offer_territory.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "regions/news_text.h"
#include "world/hex_distance.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// A row of an offer list holds a line of text this long at most.
constexpr size_t kTerritoryTextChars = 127;

// The steps from the hexes up to kBeltDepth steps away to the nearest hex of the receiver's land
// (-1: farther, or none reaches it).
std::vector<int> StepsFrom(const HexMap& map, int receiver) {
  // A breadth-first search that starts from all the receiver's hexes at once, so the first visit
  // to a hex gives its shortest distance. The -1 also marks hexes not yet visited.
  std::vector<int> steps(map.CellCount(), -1);
  std::deque<uint32_t> open;
  for (uint32_t cell = 0; cell < map.CellCount(); ++cell)
    if (map.Cell(cell)->LoadOwner() == receiver) {
      steps[cell] = 0;
      open.push_back(cell);
    }
  while (!open.empty()) {
    const uint32_t cell = open.front();
    open.pop_front();
    // Hexes at the full depth keep their number but are not expanded, which bounds the search to
    // the belt.
    if (steps[cell] == kBeltDepth) continue;
    const uint32_t position =
        PackHexPosition(static_cast<int>(cell % map.Width()), static_cast<int>(cell / map.Width()));
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const std::optional<uint32_t> next = map.CellIndexOf(map.Neighbour(position, direction));
      if (!next || steps[*next] >= 0) continue;
      steps[*next] = steps[cell] + 1;
      open.push_back(*next);
    }
  }
  return steps;
}

// The capital's position, or none.
uint32_t CapitalOf(const CWorld& world, int region) {
  const CRegion* r =
      region >= 1 && region < kPlayerSlotCount ? world.playerSlots[static_cast<size_t>(region)] : nullptr;
  if (r == nullptr) return kNoPosition;
  const RegionState& state = r->State(true);
  return PackHexPosition(state.capitalX, state.capitalY);
}

}  // namespace

TerritoryTable FillTerritoryTable(const CWorld& world, int giver, int receiver) {
  TerritoryTable table;
  const HexMap& map = world.map;
  if (giver < 1 || giver >= kPlayerSlotCount || world.playerSlots[static_cast<size_t>(giver)] == nullptr ||
      giver == receiver || map.Width() == 0)
    return table;
  // If there is no capital on the map, the empty optional equals no cell number, and no hex is
  // left out on its account.
  const std::optional<uint32_t> capital = map.CellIndexOf(CapitalOf(world, giver));
  const uint32_t theirCapital = CapitalOf(world, receiver);
  const auto position = [&](uint32_t cell) {
    return PackHexPosition(static_cast<int>(cell % map.Width()), static_cast<int>(cell / map.Width()));
  };
  // The corner hex packs to the position that names none: no offer can carry it.
  const auto given = [&](uint32_t cell) {
    return map.Cell(cell)->LoadOwner() == giver && cell != capital && position(cell) != kNoPosition;
  };
  const std::vector<int> steps = StepsFrom(map, receiver);

  std::map<int, int> borderByArea;  // theatre area -> border hexes in it
  std::optional<uint32_t> city;
  uint32_t cityDistance = UINT32_MAX;
  for (uint32_t cell = 0; cell < map.CellCount(); ++cell) {
    if (!given(cell)) continue;
    // Border hexes go into the belt as well, because the belt takes steps 1 to 3; -1 fails both
    // tests.
    if (steps[cell] == 1) {
      table[territory_item::kBorder - 1].push_back(position(cell));
      ++borderByArea[map.Cell(cell)->theatreArea];
    }
    if (steps[cell] >= 1) table[territory_item::kBelt - 1].push_back(position(cell));
    if (map.Cell(cell)->placeName != 0 && theirCapital != kNoPosition) {
      const uint32_t distance = HexStepDistance(map, position(cell), theirCapital);
      // The strict comparison lets the first place in map order win a tie.
      if (distance < cityDistance) {
        city = cell;
        cityDistance = distance;
      }
    }
  }
  if (city) {
    std::vector<uint32_t>& ring = table[territory_item::kCity - 1];
    ring.push_back(position(*city));
    for (int direction = 0; direction < kDirectionCount; ++direction) {
      const std::optional<uint32_t> next = map.CellIndexOf(map.Neighbour(position(*city), direction));
      // Neighbours pass the same test as the city, so foreign hexes and the capital leave gaps in
      // the ring.
      if (next && given(*next)) ring.push_back(position(*next));
    }
    std::sort(ring.begin(), ring.end());  // a packed position sorts as its row, then its column
  }
  if (!borderByArea.empty()) {
    // The area with most border hexes; the lowest numbered of equals.
    const auto area = std::max_element(borderByArea.begin(), borderByArea.end(), [](const auto& a, const auto& b) {
                        // max_element keeps the first of equals, and the map runs by rising area
                        // number: if areas 4 and 9 both have 6 border hexes, 4 is taken.
                        return a.second < b.second;
                      })->first;
    for (uint32_t cell = 0; cell < map.CellCount(); ++cell)
      if (given(cell) && map.Cell(cell)->theatreArea == area)
        table[territory_item::kProvince - 1].push_back(position(cell));
  }
  return table;
}

std::string TerritoryItemText(const CWorld& world, int item, size_t hexes) {
  if (item < 1 || item > kOfferHexKinds) return {};
  char area[kNumberTextChars + 1];
  const double scale = world.header.scale;
  // Each hex covers the scale squared: 3 hexes at a scale of 20 give 3 * 20 * 20 = 1,200.
  FormatNumberText(area, static_cast<double>(hexes) * scale * scale, false, 0, "", false, "", false, false);
  const LocalizedTexts& texts = LocalTexts();
  const std::string& line =
      LocalizedEntry(texts.localphrases, hexes == 1 ? territory_phrase::kLineOneHex : territory_phrase::kLine);
  const std::string& name = LocalizedEntry(texts.localphrases, territory_phrase::kFirstItemName + item - 1);
  return FillNewsTemplate(line, {name, area, std::to_string(hexes), {}}, kTerritoryTextChars);
}
