// Setting up the regions of a loaded scenario or saved game: player slots, command units and, for a
// new game, each region's one-time initialisation from its data values and the world economy.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "world/region_defaults.h"
#include "world/scenario_setup_steps.h"
#include "world/world.h"

namespace {

constexpr float kDefaultSocAdj = 0.36f;
constexpr uint32_t kBlocNeutralFlag = region_flags::kNeutralToBlocs;
constexpr uint32_t kTruceOnPeaceIds[] = {2609, 109};
constexpr uint32_t kDarkColourRegionId = 2989;
constexpr uint32_t kDarkColour = 0x252510;
constexpr int kDependencyTreatySlot = 90;
constexpr uint8_t kDependentGovType = 6;
constexpr uint8_t kDefaultGovType = 1;
constexpr uint32_t kCommandUnitFlag2 = 0x400;
constexpr uint32_t kOrderWord15Reserve = 0x1;
constexpr int kUntradedProduct = 7;
constexpr float kDayFraction = 0.002739726f;  // 1 / 365
constexpr int kTechLevelGap = 15;
constexpr uint32_t kTypeBuildableByLetterFlag2 = 1u << 25;
constexpr uint32_t kStructureTypeFlag = unit_type_flags::kStructure;

// A value the data files left at 0 takes its default.
template <typename Value>
void Default(Value& value, Value fallback) {
  // A stored 0 cannot be told from a missing entry, so a field that may rightly be 0 must not go
  // through here.
  if (value == Value{}) value = fallback;
}

bool WrittenInMultiplayer(const CWorld& world) { return (world.gameState.fileFlags & 0x1) != 0; }

void PrepareSlot(CWorld& world, CRegion& region, int slot) {
  region.regionNumber = static_cast<uint8_t>(slot);
  if (slot == 0) {
    region.status = region_status::kPlaceholder;
    region.priceIndex = 1.0f;
  } else if (region.status != region_status::kPlaceholder && region.govType == 0) {
    region.govType = kDefaultGovType;
  }
  const SessionSettings& settings = world.sessionSettings;
  // An unset bloc leader is 0 in the settings, so without the first test a region with id 0 would
  // match it and turn neutral.
  if (region.regionId != 0 && (region.regionId == static_cast<uint16_t>(settings.regionAllies) ||
                               region.regionId == static_cast<uint16_t>(settings.regionAxis)))
    region.regionFlags |= kBlocNeutralFlag;
  for (const uint32_t id : kTruceOnPeaceIds)
    if (region.regionId == id) region.regionFlags |= region_flags::kTruceOnPeace;
  for (size_t i = 0; i < std::size(region.governmentSupport); ++i)
    Default(region.governmentSupport[i], DefaultGovernmentSupport()[i]);
  // The working state falls back to the confirmed one, and the counts of outstanding changes go to
  // 0 with it, as no difference is left.
  if (WrittenInMultiplayer(world)) {
    region.outstandingChanges = 0;
    region.changeCounter42980 = 0;
    region.working = region.confirmed;
    // A research item's working status takes its confirmed one.
    world.ForEachResearchItem(slot, [](CResearchList& item) { item.rec.workingStatus = item.rec.confirmedStatus; });
  }
  RegionState& state = region.confirmed;
  for (RegionSet* set : {&state.sharingSet13, &state.sharingSet14, &state.sharingSet15}) {
    set->Add(slot);
    set->Add(0);
  }
}

// Every region has a command unit; one that the files do not hold is made.
void EnsureCommandUnit(CWorld& world, CRegion& region, int slot) {
  if (region.commandUnitId != 0 && world.FindUnitById(region.commandUnitId) != nullptr) return;
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = world.DrawObjectId();
  StoreUnitField(unit->rec.owner, static_cast<uint8_t>(slot));
  // PlaceForNewGame leaves units with this flag alone; without it the new unit, which is given no
  // position here, could be sent to a base or marked dead.
  SetUnitFlags(unit->rec.moveFlags, kCommandUnitFlag2);
  SetOrderBits(unit->rec.confirmedOrders, 15, kOrderWord15Reserve);
  // The id is read before the move, which leaves `unit` null.
  region.commandUnitId = unit->rec.id;
  world.AddUnit(std::move(unit));
}

// Needs refPopulation already scaled to heads. It also adds to the world market's reserves, so
// each region may pass through once.
void SetupProductRows(CWorld& world, CRegion& region) {
  WorldEconomyTable& economy = *world.economy;
  const float population = region.refPopulation;
  for (int p = 0; p < kProductCount; ++p) {
    WorldMarketRow& market = economy.rows[p];
    ProductBlock& block = region.confirmed.productBlocks[p];
    RegionProductRow& row = region.productRows[p];
    // With margin 0.2 and fullCost 50, words 0, 6, 8 and 9 left at 0 become 0.5, 10, 12 and 100.
    Default(block.word[0], market.margin + 0.3f);
    for (int i = 1; i <= 3; ++i) Default(block.word[i], 1.0f);
    Default(block.word[6], market.margin * market.fullCost);
    Default(block.word[8], market.margin * market.fullCost * 1.2f);
    Default(block.word[9], market.fullCost * 2.0f);

    row.word[product_row::kStock] = row.word[52];
    const float days = row.word[51] != 0.0f ? row.word[51] : 5.0f;
    row.word[12] = block.word[6];
    row.word[product_row::kPrice] = market.baseCost;
    row.word[product_row::kUnitCost] = market.fullCost;
    const float perHead = market.prodPerPersonMin + market.urbanProduction;
    // kDayFraction turns a yearly amount into a daily one: perHead 2, a population of 1,000,000
    // and 5 days add 2 * 0.5 * 1,000,000 / 365 * 5, about 13,699.
    row.word[product_row::kStock] += perHead * 0.5f * population * kDayFraction * days;
    if (p != kUntradedProduct)
      row.word[product_row::kStock] += population * 1.25e-7f * market.nodeProduction * kDayFraction * days;
    for (int q = 0; q < kProductCount; ++q)
      region.productRows[q].word[product_row::kStock] +=
          perHead * market.produceFrom[q] * 0.5f * population * 0.015625f;
    if (region.status == region_status::kPlaceholder && p != kUntradedProduct)
      market.reserve += market.nodeProduction * 80.0f;
  }
  // A seventh of each final stock joins the world reserve, 700 adding 100. This waits for the loop
  // above to end, because its passes also add to other products' stock.
  for (int k = 0; k < kProductCount; ++k)
    economy.rows[k].reserve += region.productRows[k].word[product_row::kStock] * 0.14285715f;
}

void SetReadiness(RegionState& state) {
  state.sharingFlags |= 0xA8;
  const float share = 0.5f;
  // memcpy stores the float's bytes as they are, with no conversion to the declared type of word4.
  std::memcpy(&state.policyRows[0].word4, &share, sizeof share);
  uint8_t* controls = ControlBytes(state);
  controls[0] = controls[1] = controls[2] = 100;
  std::fill(std::begin(state.bytes280), std::end(state.bytes280), 100);
  std::fill(std::begin(state.bytes284), std::end(state.bytes284), 100);
  state.byte288 = 0x03;
  state.byte289 = 0x02;
  state.defaultOrderMode = 0x80021145u;
  state.defaultOrderSettings = 0x21145u;
  // Of the four bits 0xF00 just 0x800 is left set: 0x500 becomes 0x800. JoinParent clears all four
  // for a dependent region, so it has to run after this.
  state.stateFlags = (state.stateFlags & ~0x700u) | 0x800u;
  // Level 0 must have its default by now, or a 0 would spread to the other two; the scenario's own
  // levels 1 and 2 are replaced.
  state.researchLevels[1] = state.researchLevels[2] = state.researchLevels[0];
}

void MarkStartingKnowledge(CWorld& world, CRegion& region) {
  // Tech level 99.6 rounds to 100 and gives 85: techs count up to and including 85, unit types
  // only below it. Being signed, level 10 gives -5 instead of wrapping.
  const long level = std::lround(region.techLevel) - kTechLevelGap;
  const size_t techCount = std::min<size_t>(world.gameState.techCount, world.techs.size());
  for (size_t id = 1; id < techCount; ++id) {
    const TechRecord& tech = world.techs[id];
    if (tech.levelByte <= level && (tech.techFlags & 0x2) != 0) region.MarkTechKnown(world, static_cast<int>(id));
  }
  for (UnitType& type : world.unitTypes) {
    if (type.name.empty() || type.strength == 0) continue;
    const bool byLetter = type.levelByte < level && (type.typeFlags2 & kTypeBuildableByLetterFlag2) != 0 &&
                          (type.availabilityMask & region.worldAvailMask) != 0;
    // Structures are open to the region whatever its level; other types need the flag, a lower
    // level and a shared availability bit, which is why worldAvailMask gets its default first.
    if ((type.typeFlags & kStructureTypeFlag) != 0 || byLetter) type.regionSet.Add(region.regionNumber);
  }
}

void JoinParent(CWorld& world, CRegion& region) {
  if (region.parentRegion == 0) return;
  CRegion* parent = world.FindRegionById(region.parentRegion);
  // A parent id that finds no region, or the region itself, is dropped, and the dependent
  // government type goes with it, so that no region stays dependent on nobody.
  if (parent == nullptr || parent == &region) {
    region.parentRegion = 0;
    if (region.govType == kDependentGovType) region.govType = kDefaultGovType;
    return;
  }
  // Both states of both regions are written: a parent in a lower slot has already had its working
  // state copied from the confirmed one and would otherwise miss the treaty there.
  for (bool confirmed : {false, true}) {
    region.State(confirmed).treatySets[kDependencyTreatySlot].Add(parent->regionNumber);
    parent->State(confirmed).treatySets[kDependencyTreatySlot].Add(region.regionNumber);
  }
  region.confirmed.stateFlags &= ~0xF00u;
  region.govType = kDependentGovType;
  parent->dependencySet.Add(region.regionNumber);
}

// Must run once per region: the population is multiplied and the treasury added to, so a second
// run would inflate both. The caller makes sure that the economy table exists.
void InitRegionForNewGame(CWorld& world, CRegion& region) {
  const WorldEconomyTable& economy = *world.economy;
  SetupLog& log = *world.setupLog;
  // The data gives millions: 4.5 becomes 4,500,000. GDP and product stocks are computed from the
  // scaled number.
  region.refPopulation *= 1000000.0f;
  Default(region.prodEfficiency, 0.8f);
  region.productionBase = region.prodEfficiency;
  if (region.gdpc == 0.0f) {
    log.Line("Region (%s / %d) has no gdp/c entry!\n", region.name.c_str(), region.regionId);
    region.gdpc = economy.gdpcBase;
  }
  region.previousGdpc = region.gdpc;
  region.gdp = region.gdpc * region.refPopulation;
  Default(region.loyalty, 1.0f);
  // The grant is 2% of GDP up to 1e10: a GDP of 2e11 adds 4e9, and from 5e11 on the cap holds.
  region.treasury += std::min(region.gdp * 0.02f, 1e10f);
  region.alertLevel = (static_cast<float>(region.confirmed.defcon) + 1.0f) * 0.2f;
  Default(region.worldAvailMask, 1u);
  Default(region.armsAvailMask, 1u);
  Default(region.worldIntegrity, 0.6f);
  Default(region.civApproval, 0.4f);
  Default(region.milApproval, 0.5f);
  // A scenario stores no military morale, yet the day's close publishes it as the military approval
  // and finished units take their readiness and morale from it. It starts at the approval the
  // scenario gives: from 0, the rule that moves it stays put under a moderate military budget, the
  // approval falls to 0 overnight and every unit the region builds comes out unfit to fight.
  Default(region.militaryMorale, region.milApproval);
  Default(region.envRating, 0.4f);
  Default(region.treatyIntegrity, 0.85f);
  region.nationalStanding = 0.9f;
  region.internationalStanding = std::min(region.worldIntegrity + 0.2f, 1.0f);
  if (region.techLevel == 0.0f) {
    log.Line("Region (%s / %d) has no tech level entry!\n", region.name.c_str(), region.regionId);
    region.techLevel = 30.0f;
  }
  RegionState& state = region.confirmed;
  state.sharingFlags |= 0x100;
  if (region.regionFlags & kBlocNeutralFlag) state.sharingFlags |= 0x1802;
  SetupProductRows(world, region);
  // Order matters within a pass: spending falls back to the social effect, which by then has its
  // own default from the economy table.
  for (int i = 0; i < 8; ++i) {
    Default(region.socialEffects[i], economy.socialDefaults[i]);
    Default(state.socialSpending[i], region.socialEffects[i]);
    Default(state.budgetRates[i], DefaultGovernmentSupport()[i] * 0.5f);
  }
  for (float* level : {&state.milSpendSalary, &state.milSpendMaint, &state.milSpendIntelligence})
    Default(*level, 1.0f);
  for (float& level : state.researchLevels) Default(level, 1.0f);
  for (float& level : state.relationCostLevels) Default(level, 1.0f);
  SetReadiness(state);
  MarkStartingKnowledge(world, region);
  JoinParent(world, region);
  if (region.regionId == kDarkColourRegionId) region.mapColour = kDarkColour;
  // Last, so that the working state starts with everything set above, the sharing sets of
  // PrepareSlot included.
  region.working = region.confirmed;
}

// The scenario's extra grants and starting relations, for the regions in play.
void ApplyScenarioGrants(CWorld& world) {
  auto regionInPlay = [&](uint32_t id) -> CRegion* {
    CRegion* region = id != 0 ? world.FindRegionById(id) : nullptr;
    return RegionIsActive(region, false) ? region : nullptr;
  };
  for (uint32_t i = 0; i < world.regionTechs.count; ++i) {
    RegionIdPair pair;
    std::memcpy(&pair, world.regionTechs.At(i), sizeof pair);
    if (CRegion* region = regionInPlay(pair.regionId)) region->MarkTechKnown(world, pair.value);
  }
  for (uint32_t i = 0; i < world.regionUnitDesigns.count; ++i) {
    RegionIdPair pair;
    std::memcpy(&pair, world.regionUnitDesigns.At(i), sizeof pair);
    CRegion* region = regionInPlay(pair.regionId);
    if (region != nullptr && pair.value < world.unitTypes.size())
      world.unitTypes[pair.value].regionSet.Add(region->regionNumber);
  }
  for (uint32_t i = 0; i < world.regionRelations.count; ++i) {
    RegionRelationRow row;
    std::memcpy(&row, world.regionRelations.At(i), sizeof row);
    // The id is signed here; a negative one would turn into a huge unsigned id in the cast.
    if (row.regionId > 0)
      if (CRegion* region = regionInPlay(static_cast<uint32_t>(row.regionId))) region->ApplyRelationDelta(world, row);
  }
}

}  // namespace

// Works in passes over the active regions: preparation and, in a new game, initialisation; then
// the scenario's grants; then the prerequisites of known techs.
void SetupRegions(CWorld& world, bool newGame) {
  if (world.economy != nullptr) {
    Default(world.economy->socAdj, kDefaultSocAdj);
    Default(world.economy->worldGdpPerHead, world.economy->gdpcBase);
  }
  // A new game needs the economy table for its defaults; a scenario without one keeps its values.
  const bool initialise = newGame && world.economy != nullptr;
  const int highest = world.HighestSlot();
  for (int slot = 0; slot <= highest; ++slot) {
    CRegion* region = world.PlayerRegion(slot);
    if (!RegionIsActive(region, false)) continue;
    PrepareSlot(world, *region, slot);
    EnsureCommandUnit(world, *region, slot);
    if (initialise) InitRegionForNewGame(world, *region);
  }
  // Waits until the regions are initialised, since InitRegionForNewGame copies confirmed over
  // working and could wipe a relation set earlier.
  if (newGame) ApplyScenarioGrants(world);
  // Comes after the grants so that techs given there are covered too. Resumed games go through it
  // as well; slot 0 does not.
  for (int slot = 1; slot <= highest; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); RegionIsActive(region, false)) region->MarkPrerequisiteTechs(world);
}
