// The day of the structures on a hex: held structures wear, towns grow into their next type, the
// others are worked on and pay upkeep, and each gives its owner what it stands for (manpower, build
// points, research, supply); centres draw their queued manpower, and the hex sums the weight that
// develops it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/float_mode.h"
#include "regions/daily_map_pass_steps.h"
#include "units/base_rules.h"
#include "units/deploy_new_units.h"
#include "units/structure_support.h"
#include "units/unit_branch_masks.h"
#include "units/unit_numbers.h"
#include "units/unit_type_value.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// Each structure of a hex gets one turn, under the units lock and with one supply figure for the
// whole hex. StructureDay fixes the order: growth, work, upkeep, contributions, then hex weight
// and facility. Later steps use what earlier ones changed, such as the type, the strength and the
// active state. Results collect in the holder region's daily totals and in the HexDay, whose
// weights and marks are gathered from active structures only. A held structure skips from wear
// straight to the last step.
constexpr uint32_t kTypeGarrison = 0x20;
constexpr uint32_t kTypeNaval = 0x8;              // flag word 2: a naval type; also marks the hex built up
constexpr uint32_t kTypeMarksTerrain = 0x4;       // flag word 2
constexpr uint32_t kTypeNoTownGrowth = 1u << 26;  // flag word 2
constexpr uint32_t kUnitFacility = 0x1000;        // unit flags
constexpr uint32_t kUnitAttached = 0x20;          // unit flags: a unit that a kind-4 structure fills
constexpr uint32_t kKeepsOwnStrength = 1u << 26;  // confirmed order word 12
constexpr int kTownFactor = 17;
constexpr float kTownFactorOffset = 0.05f;
constexpr int kTownSteps = 9;
// Each step of the town factor has ten type numbers: nine sizes of town, then one for the capital.
constexpr int kTownRangeSize = 10;
constexpr float kTownValueScale = 0.001f;
constexpr size_t kTheatreTownBase = 16;  // the i32 at byte 16 of a theatre
constexpr float kDaysPerYear = 365.0f;
constexpr float kSocialShare = 0.01f;
constexpr float kWideDivisor = 100.0f;
constexpr float kNarrowDivisor = 40.0f;
constexpr uint16_t kManpowerUnitsPerStep = 18;
// One eighteenth, so that manpower times this rate counts steps of kManpowerUnitsPerStep.
constexpr float kManpowerStepRate = 0.055555556f;
constexpr float kManpowerValueRate = 2000.0f;
constexpr int kFilledUnitType = 349;
constexpr int kCentreCostType = 352;
constexpr int kCentreQualityFactor = 8;
constexpr float kQualityInputWeight = 6.0f;
constexpr float kQualityKeep = 34.0f;
constexpr float kQualityScale = 0.025f;
constexpr float kFactorInputWeight = 5.0f;
constexpr float kFactorKeep = 25.0f;
constexpr float kFactorScale = 0.033333335f;

bool IsInactive(const UnitRecord& rec) { return (rec.confirmedOrders.word[15] & order_word15::kReserve) != 0; }
bool IsManpowerType(const UnitType& type) { return (type.typeFlags2 & unit_type_flags2::kManpowerType) != 0; }

// The structures that take part in the day: live, typed and not held back.
std::vector<CUnitList*> LiveStructures(CWorld& world, uint32_t cell) {
  // A copied list, because a structure's day can deploy a unit on the hex or clear one, which
  // would disturb a walk of the live chain.
  std::vector<CUnitList*> units;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (unit.IsStructure() && unit.IsLive() && !unit.IsHeldBack() && unit.type != nullptr) units.push_back(&unit);
    return true;
  });
  return units;
}

// The sign is tested before the cast, as a negative number would turn into a huge index; type 0
// counts as no type.
bool IsTypeNumber(const CWorld& world, int32_t number) {
  return number > 0 && static_cast<size_t>(number) < world.unitTypes.size();
}

// Step c: a town takes the type of its size within its theatre's range of town types.
void GrowTown(const MapPassContext& pass, const HexDay& day, CUnitList& unit, const CRegion* holder) {
  CWorld& world = pass.world;
  const UnitType& type = *unit.type;
  if ((type.typeFlags2 & unit_type_flags2::kCity) == 0 || (type.typeFlags2 & kTypeNoTownGrowth) != 0) return;
  if (holder == nullptr) return;
  // The offset lifts a factor just under a whole number before truncation: 1.96 gives 2.01, then
  // 2, then step 1. Factors below 2 or so stay at step 0, and large ones stop at step 2.
  const int32_t step = std::clamp(
      platform::TruncateToInt32(RegionFactor(world, unit.rec.owner, kTownFactor) + kTownFactorOffset) - 1, 0, 2);
  const size_t theatre = day.hex->TheatreIndex();
  if (theatre >= world.theatres.size()) return;
  int32_t base = 0;
  std::memcpy(&base, reinterpret_cast<const uint8_t*>(&world.theatres[theatre]) + kTheatreTownBase, sizeof base);
  base += kTownRangeSize * step;
  // The largest town is the default, kept when no threshold in the range exceeds the size.
  int32_t next = base + kTownSteps - 1;
  // Only a region without a parent has a capital here, and the town must stand on its exact column
  // and row.
  const bool capital = holder->parentRegion == 0 && unit.rec.column == holder->confirmed.capitalX &&
                       unit.rec.row == holder->confirmed.capitalY;
  if (capital) {
    next = base + kTownSteps;
  } else {
    const float size = day.value * kTownValueScale;
    // The search stops at the first threshold above the size, so the range must be in rising
    // order. A value of 45000 is size 45; with thresholds 10, 30 and 60 at the start of the range,
    // the third is the first above it and the town takes the second type.
    for (int32_t number = base; number < base + kTownSteps; ++number) {
      if (IsTypeNumber(world, number) && world.unitTypes[static_cast<size_t>(number)].threshold > size) {
        // A town smaller than the first step of the range stays at that first step.
        next = std::max(number - 1, base);
        break;
      }
    }
  }
  if (next == unit.rec.typeNumber || !IsTypeNumber(world, next)) return;
  const UnitType& grown = world.unitTypes[static_cast<size_t>(next)];
  if ((grown.typeFlags & unit_type_flags::kStructure) == 0) return;
  // The number and the pointer must change together, since code here reads the type through either
  // one.
  StoreUnitField(unit.rec.typeNumber, static_cast<uint16_t>(next));
  StoreUnitField(unit.type, &grown);
}

// A type with several branch bits gets just one branch, tested in the order naval, air, fourth;
// ground is what remains when none of them matches.
int BranchOfWord(const UnitType& type) {
  if ((type.branchWord & kBranchMasks[kNavalBranch]) != 0) return kNavalBranch;
  if ((type.branchWord & kBranchMasks[kAirBranch]) != 0) return kAirBranch;
  if ((type.branchWord & kBranchMasks[kFourthBranch]) != 0) return kFourthBranch;
  return kGroundBranch;
}

// Step f: a mothballed manpower structure still gives build points.
void GiveReserveBuildPoints(CRegion& holder, const UnitType& type) {
  if (type.hexKindByte == 2) {
    // Kind 2 is only counted. Kind 0 gives its manpower byte to one branch: the one it serves if
    // byte13 is set, otherwise the one its branch word selects.
    ++holder.inactiveFacilitiesKind2;
  } else if (type.hexKindByte == 0 && type.byte13 != 0) {
    holder.buildPoints[BranchServedBy(type)] += type.manpowerByte;
  } else if (type.hexKindByte == 0 && type.manpowerByte != 0) {
    holder.buildPoints[BranchOfWord(type)] += type.manpowerByte;
  }
}

// Support grows in step with strength, so a half-built structure costs half. A kAnyCoverage type
// is divided by 100 instead of 40 and so costs two fifths as much.
float YearlySupport(const MapPassContext& pass, const UnitType& type, const CUnitList& unit) {
  const float divisor = (type.typeFlags2 & unit_type_flags2::kAnyCoverage) != 0 ? kWideDivisor : kNarrowDivisor;
  return TypeValuePerWork(pass, type, 1.0f, unit.rec.owner) * TypeMapScale(pass, type) / divisor *
         pass.economy.wmRelRate * unit.rec.strength * kDaysPerYear;
}

// Kind 4: the units the structure fills up to its manpower byte.
void FillAttachedUnits(const MapPassContext& pass, const HexDay& day, CUnitList& unit) {
  CWorld& world = pass.world;
  const UnitType& type = *unit.type;
  if (unit.rec.counters[0] >= type.manpowerByte) return;
  const int missing = type.manpowerByte - unit.rec.counters[0];
  CUnitList* filled = nullptr;
  // The walk ends at the first match: an attached unit at the same position, of the hex's owner,
  // that is not marked to keep its own strength.
  world.ForEachUnitOnHex(day.cell, [&](CUnitList& other) {
    if ((other.rec.flags & kUnitAttached) != 0 && other.rec.positionByte == unit.rec.positionByte &&
        other.rec.owner == day.owner && (other.rec.confirmedOrders.word[12] & kKeepsOwnStrength) == 0)
      filled = &other;
    return filled == nullptr;
  });
  if (filled != nullptr) {
    // Both figures rise together, so the added strength does not look like repair of a damaged
    // unit.
    filled->rec.strength += static_cast<float>(missing);
    filled->rec.fullStrength += static_cast<float>(missing);
  } else if (CUnitList* created = DeployNewUnits(world, unit.rec.owner, kFilledUnitType, 1, unit.Position())) {
    created->rec.strength = created->rec.fullStrength = static_cast<float>(missing);
    StoreUnitField(created->rec.positionByte, unit.rec.positionByte);
  }
  // The counter now equals the manpower byte, which keeps the structure from filling again the
  // next day. With a byte of 12 and a counter of 5, 7 are added and the counter becomes 12; the
  // sum cannot pass the byte, so the cast loses nothing.
  unit.rec.counters[0] = static_cast<uint8_t>(unit.rec.counters[0] + missing);
}

// Step g: what an active structure gives its owner.
void GiveContributions(const MapPassContext& pass, const HexDay& day, CUnitList& unit, CRegion& holder) {
  const UnitType& type = *unit.type;
  const uint32_t flags2 = type.typeFlags2;
  const bool garrisonOrCity = (flags2 & (kTypeGarrison | unit_type_flags2::kCity)) != 0;
  // Other types give at most a social base, and garrisons and cities not even that.
  if (!IsManpowerType(type)) {
    if ((flags2 & unit_type_flags2::kAnyCoverage) != 0 && !garrisonOrCity)
      holder.extraSocialBase += TypeValuePerWork(pass, type, 1.0f, unit.rec.owner) * pass.hexSize * kSocialShare *
                                pass.economy.wmRelRate * unit.rec.strength * kDaysPerYear;
    return;
  }
  const uint8_t manpower = type.manpowerByte;
  switch (type.hexKindByte) {
    case 0: {
      if ((type.branchWord & kBranchMasks[kFourthBranch]) == 0) holder.dayManpower += manpower;
      // Unlike a reserve structure, an active one gives its full manpower to each branch in its
      // word, not just to one.
      for (int i = 0; i < 4; ++i) {
        if ((type.branchWord & kBranchMasks[i]) == 0) continue;
        holder.buildPoints[i] += manpower;
        holder.branchManpower[i] += manpower;
      }
      const int branch = BranchServedBy(type);
      ++holder.branchCounters[branch];
      if (type.byte13 != 0) ++holder.branchCentreCounts[branch];
      if ((flags2 & unit_type_flags2::kCentreType) != 0) holder.branchCounterBytes[branch] += unit.rec.counters[branch];
      // The multiplier uses the manpower total reached so far, so structures handled later in the
      // day can cost more. A total of 36 gives 2 steps; 18 or less gives 1.
      const float steps = holder.dayManpower > kManpowerUnitsPerStep ? holder.dayManpower * kManpowerStepRate : 1.0f;
      if (!garrisonOrCity) holder.dayMilitaryCostRates[1] += YearlySupport(pass, type, unit) * steps;
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
      // Kinds 1 to 4 fill slots 0 to 3.
      holder.dayFacilityCounts[type.hexKindByte - 1] += manpower;
      // Research follows strength, so an unfinished structure gives only part of its output.
      if (type.hexKindByte == 1) holder.dayResearchOutput += unit.rec.strength;
      if (type.hexKindByte == 2) {
        ++holder.facilitiesKind2Today;
        holder.dayMilitaryCostRates[1] += YearlySupport(pass, type, unit);
      }
      if (type.hexKindByte == 4) {
        FillAttachedUnits(pass, day, unit);
        holder.dayRelationCosts[2] +=
            YearlySupport(pass, type, unit) + static_cast<float>(manpower) * holder.gdpc * kManpowerValueRate;
      }
      break;
    default:
      break;
  }
  // Reached for manpower types of whatever kind, also those the switch passes over.
  holder.dayArmyPopulation += UnitCostValue(unit);
}

// Step h: a centre draws the manpower of the units queued at it from its owner's reserve, or gives
// back what is queued beyond its target, and takes on the owner's quality.
void DrawCentreManpower(const MapPassContext& pass, CUnitList& unit, CRegion& holder) {
  CWorld& world = pass.world;
  UnitRecord& rec = unit.rec;
  const float target = OrderByte43(rec.confirmedOrders);
  // A count that is not finite is taken as an empty queue, so it cannot spread into the reserve
  // and the quality.
  float queued = std::isfinite(rec.copyCount) ? rec.copyCount : 0.0f;
  const float perUnit =
      world.unitTypes.size() > kCentreCostType
          ? world.unitTypes[kCentreCostType].costWord * UnitTypeClassScale(world, world.unitTypes[kCentreCostType])
          : 0.0f;
  // A lowered target refunds at once: 7 queued against a target of 4, at 100 each, returns 300 to
  // the reserve.
  if (queued > target) {
    holder.popMinReserve += (queued - target) * perUnit;
    queued = target;
  } else if (target > queued) {
    // The queue grows by at most one unit a day, and only if the reserve holds more than its cost.
    const float step = std::min(target - queued, 1.0f);
    if (holder.popMinReserve > step * perUnit) {
      // Newcomers bring no quality, so the average thins out: 3 units at 0.8 joined by 1 give 0.6.
      // The step is above zero here, which keeps the divisor above zero.
      rec.qualityFactors[0] = queued * rec.qualityFactors[0] / (step + queued);
      holder.popMinReserve -= step * perUnit;
      queued += step;
    }
  }
  rec.copyCount = queued;
  holder.dayArmyPopulation += perUnit * queued;
  // A moving average whose weights 6 and 34 add up to 40, the inverse of the scale. Quality 0.6
  // with an input of 1 becomes (6 + 20.4) / 40 = 0.66.
  rec.qualityFactors[0] =
      (RegionFactor(world, rec.owner, kCentreQualityFactor) * holder.centreQualityInput * kQualityInputWeight +
       rec.qualityFactors[0] * kQualityKeep) *
      kQualityScale;
  // The same blend with weights 5 and 25 over 30, so a sixth of the gap to the input closes each
  // day.
  rec.qualityFactors[2] =
      (holder.centreFactorInput * kFactorInputWeight + rec.qualityFactors[2] * kFactorKeep) * kFactorScale;
}

// Step i: the weight that develops the hex.
void AddHexWeight(HexDay& day, const CUnitList& unit) {
  const UnitType& type = *unit.type;
  const float weight = unit.rec.strength * type.weight;
  // One-per-hex types compete and only the largest weight counts, while the others add up: weights
  // 3 and 5 give 5 in the first case and 8 in the second. Centres add up even when they are one
  // per hex.
  if ((type.typeFlags2 & unit_type_flags2::kCentreType) != 0 || (type.typeFlags2 & unit_type_flags2::kOnePerHex) == 0) {
    day.weightSum += weight;
  } else {
    day.largestWeight = std::max(day.largestWeight, weight);
  }
  if ((type.typeFlags2 & kTypeNaval) != 0) day.marked = true;
  if ((type.typeFlags2 & kTypeMarksTerrain) != 0) day.structureTerrainFlag = true;
}

void CountLocal(CWorld& world, const CUnitList& unit, bool inactive) {
  if (world.localRegion == nullptr || unit.rec.owner != world.localRegion->regionNumber) return;
  LocalHexView& view = world.localHexView;
  std::vector<uint16_t>& counts = inactive ? view.inactiveStructures : view.activeStructures;
  // A type number beyond the view's table is skipped rather than enlarging it.
  if (unit.rec.typeNumber < counts.size()) ++counts[unit.rec.typeNumber];
}

void FinishStructureDay(const MapPassContext& pass, HexDay& day, CUnitList& unit) {
  // The structure may have been cleared or worn out earlier in its day, and a reserve one neither
  // develops the hex nor runs.
  if (!unit.IsLive() || IsInactive(unit.rec)) return;
  AddHexWeight(day, unit);
  if ((unit.rec.flags & kUnitFacility) != 0) RunFacility(pass, day, unit);
}

void StructureDay(const MapPassContext& pass, HexDay& day, CUnitList& unit, float supply) {
  CWorld& world = pass.world;
  UnitRecord& rec = unit.rec;
  // A held structure only wears: it does not grow, work, pay or contribute.
  if ((rec.confirmedOrders.word[12] & order_word12::kHold) != 0) {
    unit.WearStructure(world);
    FinishStructureDay(pass, day, unit);
    return;
  }
  CRegion* holder = world.PlayerRegion(rec.owner);
  GrowTown(pass, day, unit, holder);
  uint8_t development = day.development;
  // Lets a well-supplied centre structure start on an undeveloped hex, where work is otherwise
  // barred. Only the local copy changes; the hex's own development stays 0.
  if (development == 0 && supply > 1.0f && rec.positionByte == kHexCentrePosition) development = 2;
  if (rec.strength < rec.fullStrength && (rec.confirmedOrders.word[12] & order_word12::kFlag30) == 0 &&
      development != 0)
    WorkStructure(pass, day, unit, supply, development);
  // Comes after the work, so upkeep is charged on today's strength.
  ChargeStructureUpkeep(pass, day, unit);
  // Upkeep can clear a mothballed structure whose strength has run out.
  if (!unit.IsLive()) return;
  // Read only now, because GrowTown may have replaced the type.
  const UnitType& type = *unit.type;
  // Also read after the work: a structure finished today counts as active and contributes the same
  // day.
  const bool inactive = IsInactive(rec);
  if (inactive) rec.copyCount = 0.0f;
  if (holder != nullptr) {
    if (inactive && IsManpowerType(type)) {
      GiveReserveBuildPoints(*holder, type);
    } else {
      if (!inactive) GiveContributions(pass, day, unit, *holder);
      // Applies to active centres and to inactive ones that are not manpower types; an inactive
      // manpower type took the branch above.
      if ((type.typeFlags2 & unit_type_flags2::kCentreType) != 0) DrawCentreManpower(pass, unit, *holder);
    }
    if (inactive && (rec.confirmedOrders.word[15] & order_word15::kUnderRepair) != 0) ++holder->unitsUnderRepair;
  }
  CountLocal(world, unit, inactive);
  FinishStructureDay(pass, day, unit);
}

}  // namespace

void WorkHexStructures(const MapPassContext& pass, HexDay& day) {
  CWorld& world = pass.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  // Taken once, before the first structure is handled, so all of them work from the same supply
  // whatever changes during the loop.
  const float supply = StructureSupportAt(world, day.cell, day.owner).weight;
  // The list was made before the loop, so each entry is tested again in case an earlier
  // structure's day cleared it.
  for (CUnitList* unit : LiveStructures(world, day.cell))
    if (unit->IsLive() && unit->type != nullptr) StructureDay(pass, day, *unit, supply);
}
