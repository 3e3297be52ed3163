// Ranking a region's units of one type for the panel buttons that use, keep or give up one of them.
#include <algorithm>
#include <optional>

#include "screens/game_interface.h"
#include "world/hex_cell.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr float kFullLevel = 240.0f;
constexpr float kCoverageScale = 375.0f;
constexpr uint8_t kBuiltUpOccupancy = 0x80;

struct Candidate {
  CUnitList* unit = nullptr;
  float strength = 0.0f, development = 0.0f, terrain = 0.0f;
};

// How developed a hex is (0..1) and what its terrain is worth to a unit placed there.
void HexValues(const HexCell& cell, Candidate& c) {
  c.development = std::min(cell.level / kFullLevel, 1.0f);
  const uint8_t coverage = cell.LoadCoverage();
  if ((cell.LoadOccupancy() & kBuiltUpOccupancy) == 0) {
    c.terrain = coverage / kCoverageScale + 2.0f / 3.0f;
  } else {
    const float held = cell.LoadOwner() == cell.LoadSecondRegion() ? c.development : 0.0f;
    c.terrain = (coverage * 0.008f + held + 1.0f) / 3.0f;
  }
}

// The weakest: one weaker than the pick by more than `below` replaces it, one stronger by more
// than `above` is passed over; within the window the less developed hex wins, then the strictly
// lower terrain value.
void KeepWeakest(std::optional<Candidate>& pick, const Candidate& c, float below, float above) {
  if (!pick || c.strength < pick->strength - below) {
    pick = c;
    return;
  }
  if (c.strength > pick->strength + above) return;
  if (c.development < pick->development || (c.development == pick->development && c.terrain < pick->terrain)) pick = c;
}

// The strongest: one stronger than the pick by more than 0.2 replaces it; within 0.1 below to 0.2
// above the more developed hex wins, then the higher terrain value.
void KeepStrongest(std::optional<Candidate>& pick, const Candidate& c) {
  if (!pick || c.strength > pick->strength + 0.2f) {
    pick = c;
    return;
  }
  if (c.strength < pick->strength - 0.1f) return;
  if (c.development > pick->development || (c.development == pick->development && c.terrain > pick->terrain)) pick = c;
}

}  // namespace

void CGameInterface::RankUnitsOfType(int region, int unitType) {
  rankCounts.fill(0);
  rankUnits.fill(0);
  rankHex = 0;
  if (unitType == 0) return;
  CWorld& world = TheWorld();
  std::optional<Candidate> free, inReserve, tagged, general;
  world.ForEachUnit([&](CUnitList& unit) {
    if (!unit.IsLive() || unit.rec.typeNumber != unitType || unit.rec.owner != region) return true;
    const std::optional<uint32_t> cellIndex = world.map.CellIndexOf(unit.Position());
    if (!cellIndex) return true;
    const HexCell& cell = *world.map.Cell(*cellIndex);
    if (cell.LoadOwner() != region) return true;
    const UnitOrders& orders = unit.rec.workingOrders;
    const uint32_t mask = LoadOrderWord(orders, order_word::kMask);
    const uint32_t deployment = LoadOrderWord(orders, order_word::kDeployment);
    if ((mask & order_word12::kHold) != 0) {
      ++rankCounts[kRankReserved];
      return true;
    }
    Candidate c{&unit, LoadUnitField(unit.rec.strength)};
    HexValues(cell, c);
    const bool centre = unit.rec.positionByte == kHexCentrePosition;
    if ((deployment & order_word15::kUnderRepair) != 0 && (mask & order_word12::kRefit) != 0) {
      ++rankCounts[kRankTagged];
      if (!centre) KeepWeakest(tagged, c, 0.0f, 0.0f);
      return true;
    }
    ++rankCounts[kRankTotal];
    const bool held = (deployment & order_word15::kReserve) != 0;
    if (held) {
      KeepStrongest(inReserve, c);
    } else {
      ++rankCounts[kRankFree];
      if (!centre) KeepWeakest(free, c, 0.2f, 0.1f);
    }
    if (!centre) KeepWeakest(general, c, 0.05f, 0.05f);
    return true;
  });
  const std::pair<size_t, const std::optional<Candidate>*> picks[] = {
      {kPickFree, &free}, {kPickInReserve, &inReserve}, {kPickTagged, &tagged}, {kPickGeneral, &general}};
  for (const auto& [index, pick] : picks)
    if (*pick) rankUnits[index] = (*pick)->unit->rec.id;
}
