/*
 * Builds a small economy by writing values straight into the world's records, then runs days on it
 * and scans it for broken floats. BuildEconomyWorld makes the map and the region records and hands
 * them to GiveEconomy, which fills the economy table, the regions and the hex owners. GiveCapitals
 * comes last because it searches the map by owner and passes over regions that are not active.
 * StepEconomyDay can then be called repeatedly, with NonFiniteFloats reading the records after any
 * step.
 */
#include "support/economy_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "regions/region_values.h"
#include "sim/clock_steps.h"
#include "sim/end_of_day.h"
#include "world/hex_cell.h"
#include "world/hex_position.h"
#include "world/world.h"

namespace {

struct RegionValues {
  float gdpc;
  float people;
  float treasury;
  float literacy;
  float spending;  // social spending level of every category
};

// A rich, a middling and a poor region; more regions repeat the three.
constexpr RegionValues kRegionValues[] = {
    {24000.0f, 30000000.0f, 2.0e9f, 0.97f, 1.2f},
    {6000.0f, 8000000.0f, 1.5e8f, 0.8f, 0.6f},
    {1500.0f, 2000000.0f, 4.0e6f, 0.45f, 0.2f},
};

void FillWorldEconomy(WorldEconomyTable& table) {
  table.gdpcBase = 5000.0f;
  table.worldGdpPerHead = 8000.0f;
  table.wmRelRate = 1.0f;
  table.primeRate = 0.05f;
  table.socAdj = 1.0f;
  for (float& value : table.socialDefaults) value = 1.0f;
  for (int p = 0; p < kWorldMarketRowCount; ++p) {
    WorldMarketRow& row = table.rows[p];
    // Product 0 costs 100, or 120 in full, and sells at about 132; product 10 costs 300, 360 and
    // about 396. The previous price equals the price, so the world starts without a price
    // movement.
    row.baseCost = 100.0f + 20.0f * static_cast<float>(p);
    row.fullCost = row.baseCost * 1.2f;
    row.nodeProduction = 1000.0f;
    row.prodPerPersonMax = 0.02f;
    row.prodPerPersonMin = 0.005f;
    row.margin = 1.1f;
    row.price = row.fullCost * row.margin;
    row.previousPrice = row.price;
  }
}

// The scale is the region's GDP per head over 6,000: 4, 1 and 0.25 for the three kinds of region.
// Stocks thus start at 20,000, 5,000 and 1,250, while the price is 120 in all of them.
void FillProductRows(CRegion& region, float scale) {
  for (int p = 0; p < 11; ++p) {
    RegionProductRow& row = region.productRows[p];
    row.word[product_row::kStock] = 5000.0f * scale;
    row.word[product_row::kPrice] = 120.0f;
    row.word[47] = 150.0f * scale;  // production per unit of the output base
    row.word[48] = 1.0f;
    row.word[49] = 0.5f;
    row.word[50] = 0.5f;
    row.word[34] = 0.01f;  // a little of product 1 goes into each product
    ProductBlock& block = region.confirmed.productBlocks[p];
    block.word[0] = 1.0f;
    block.word[3] = 0.5f;  // share of a surplus offered for sale
    block.word[9] = 1.0f;  // buys what it lacks
  }
}

// Takes wealth from the values passed in but government type and technology from the region
// number, which must be set beforehand: regions 1, 2 and 3 get technology 50, 60 and 70, so the
// poor one has the highest.
void FillRegion(CRegion& region, const RegionValues& v) {
  region.status = region_status::kActiveComputer;
  region.govType = static_cast<uint8_t>(region.regionNumber % 3);
  region.gdpc = v.gdpc;
  region.previousGdpc = v.gdpc;
  // This 4% lives off the map; GiveEconomy spreads the other 96% over the hexes, so the two shares
  // must change together.
  region.unplacedPopulation = v.people * 0.04f;
  region.refPopulation = v.people;
  region.treasury = v.treasury;
  region.literacy = v.literacy;
  region.crimeRate = 20.0f;
  region.civApproval = 0.6f;
  region.milApproval = 0.6f;
  region.creditRating = 1.0f;
  region.stability = 0.7f;
  region.militaryMorale = 0.6f;
  region.unemployment = 0.07f;
  region.envRating = 0.6f;
  region.tourismRating = 0.5f;
  region.worldIntegrity = 0.7f;
  region.treatyIntegrity = 0.7f;
  region.nationalStanding = 0.6f;
  region.internationalStanding = 0.6f;
  region.techLevel = 40.0f + 10.0f * static_cast<float>(region.regionNumber);
  region.researchRate = 0.5f;
  region.prodEfficiency = 1.0f;
  region.productionBase = 1.0f;
  region.lifeExp = 70.0f;
  region.hexCount = 16;
  for (float& effect : region.socialEffects) effect = 0.8f;
  RegionState& s = region.confirmed;
  for (float& level : s.socialSpending) level = v.spending;
  std::copy(kDefaultBudgetRates.begin(), kDefaultBudgetRates.end(), std::begin(s.budgetRates));
  s.defcon = 1;
  s.milSpendSalary = 1.0f;
  s.milSpendMaint = 1.0f;
  s.researchLevels[0] = 1.0f;
  s.researchLevels[1] = 1.0f;
  s.researchLevels[2] = 1.0f;
  // A thousandth of the region's yearly product: 24,000 * 30,000,000 * 0.001 = 720 million for the
  // rich one.
  s.budgetBalance = v.gdpc * v.people * 0.001f;
  FillProductRows(region, v.gdpc / 6000.0f);
  // Copies the finished state, product blocks included, so both copies start equal. A confirmed
  // value set after this line would be missing from the working copy.
  region.working = region.confirmed;
}

}  // namespace

// The economy table must exist already, as it is used without a check. Empty slots are skipped.
void GiveEconomy(CWorld& world) {
  FillWorldEconomy(*world.economy);
  for (int number = 1; number <= world.HighestSlot(); ++number)
    if (CRegion* region = world.PlayerRegion(number)) FillRegion(*region, kRegionValues[(number - 1) % 3]);
  // The map's hexes in bands of 16, one band to each of the first three regions in turn, each hex
  // holding a sixteenth of its region's people (the value code's two low bits scale it by 4,096).
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    // On the 48 cells of the built world each of the three regions gets one band, two rows of 8,
    // matching hexCount. A larger map repeats the bands, and a fourth region gets values but no
    // hexes.
    const int band = static_cast<int>(cell / 16 % 3);
    world.map.Cell(cell)->owner = static_cast<uint8_t>(band + 1);
    // Region 1 has 1,800,000 people per hex; shifted by 12 that is 439, the mask makes it 436, and
    // the scale bits give 439. The mask keeps the count out of the two scale bits, at the cost of
    // rounding down to steps of 16,384 people.
    const uint32_t perHex = static_cast<uint32_t>(kRegionValues[band].people * 0.96f / 16.0f);
    *world.map.ValueEntry(cell) = (perHex >> 12 & 0xFFFCu) | 0x3u;
  }
}

void BuildEconomyWorld(CWorld& world, int regions) {
  world.Reset();
  world.AllocateMap(8, 6, 0);
  world.gameState.startDay = economy_world::kStartDay;
  world.gameState.currentDay = economy_world::kStartDay;
  for (int number = 1; number <= regions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->regionNumber = static_cast<uint8_t>(number);
    region->regionId = static_cast<uint16_t>(100 + number);
    world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
  }
  // Set before GiveEconomy, whose loop over the regions runs up to HighestSlot().
  world.gameState.highestSlot = regions;
  GiveEconomy(world);
  GiveCapitals(world);
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
}

void StepEconomyDay(CWorld& world) {
  ResetDailyAccumulators(world, ProgramClockSteps());
  // The date moves before the end of day, so the first step after a build closes day 2,460,001.
  ++world.gameState.currentDay;
  EndOfDay(world, ProgramClockSteps());
  AfterDayBatch(world, ProgramClockSteps());
}

namespace {

// Copies each word out with memcpy, so the record's types and alignment do not matter. Integers
// are read as floats too: a field of -1 has the bits of a NaN and would be reported.
void ScanWords(const void* bytes, size_t size, const std::string& name, std::vector<std::string>& found) {
  for (size_t offset = 0; offset + sizeof(float) <= size; offset += sizeof(float)) {
    float value;
    std::memcpy(&value, static_cast<const uint8_t*>(bytes) + offset, sizeof value);
    if (!std::isfinite(value)) found.push_back(name + " byte " + std::to_string(offset));
  }
}

}  // namespace

std::vector<std::string> NonFiniteFloats(const CWorld& world) {
  std::vector<std::string> found;
  for (int slot = 0; slot <= world.HighestSlot(); ++slot) {
    const CRegion* region = world.playerSlots[static_cast<size_t>(slot)];
    // The cast narrows the scan to the plain record, so the reported offsets count from the start
    // of RegionRecord, not of CRegion.
    if (region != nullptr)
      ScanWords(static_cast<const RegionRecord*>(region), sizeof(RegionRecord), "region " + std::to_string(slot),
                found);
  }
  if (world.economy != nullptr) ScanWords(world.economy.get(), sizeof(WorldEconomyTable), "world economy", found);
  return found;
}

void GiveCapitals(CWorld& world) {
  const uint32_t width = world.map.Width();
  for (int slot = 1; slot < kPlayerSlotCount; ++slot) {
    CRegion* region = world.PlayerRegion(slot);
    if (!RegionIsActive(region, false)) continue;
    const RegionState& state = region->confirmed;
    const HexCell* now = world.map.CellAt(PackHexPosition(state.capitalX, state.capitalY));
    // A capital is kept only if it is set, on the map, owned by the region and a city; failing one
    // of these, a new one is chosen.
    if ((state.capitalX != 0 || state.capitalY != 0) && now != nullptr && now->owner == slot &&
        (now->cellFlags & hex_cell_flags::kCity) != 0)
      continue;
    for (uint32_t cell = 1; cell < world.map.CellCount(); ++cell) {  // column 0, row 0 stands for none
      HexCell& hex = *world.map.Cell(cell);
      if (hex.owner != slot) continue;
      hex.cellFlags |= hex_cell_flags::kCity;
      // Both copies of the state get the capital, or they would disagree about it. With a width of
      // 8, region 2's first cell, 16, becomes column 0, row 2.
      for (const bool copy : {false, true}) {
        region->State(copy).capitalX = static_cast<int16_t>(cell % width);
        region->State(copy).capitalY = static_cast<int16_t>(cell / width);
      }
      break;
    }
  }
}
