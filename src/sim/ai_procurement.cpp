#include "sim/ai_procurement.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "sim/ai_command_post.h"
#include "sim/ai_unit_choice.h"
#include "sim/region_ai_state.h"
#include "units/base_rules.h"
#include "units/unit_type_value.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kBaseBranches = 3;                 // ground, air, naval
constexpr uint32_t kFirstAutomationBit = 0x100;  // the ground branch's; air and naval follow
constexpr uint32_t kReserveAutomationBit = 0x800;
constexpr uint32_t kPurchaseBlocked = 0x1;  // over the unit limit

// The auto-fill role table: "BUILDSEQUENCE" row branch x 3 + quality tier, entry = cursor.
constexpr int kQualityTiers = 3;
constexpr int kTierStep = 34;
constexpr int kRoleTableEntries = 16;
constexpr uint32_t kEntryClassMask = 0x1F;
constexpr uint32_t kEntryFirstFlag = 0x20;
constexpr uint32_t kEntrySecondFlag = 0x40;
constexpr uint32_t kEntryThirdFlag = 0x80;
constexpr int kBaseUnitEvent = 458;

// The reserve: branches 0..4 (by type category) and roles 0..3; branch 4 has no size limit.
constexpr int kReserveBranches = 5;
constexpr int kReserveRoles = 4;
constexpr int kCandidatesPerRole = 4;
constexpr int kUnlimitedBranch = 4;
constexpr float kUnlimited = 256.0f;
// Index 3 of command 159's bytes: the reserve's quality, and the fourth branch's quality and wanted count.
constexpr int kReserveQualityByte = 3;
constexpr int kBudgetMargin = 3;
constexpr float kTwoForSmallTypes = 4.0f;  // size value below it: a human player's reserve gets two
constexpr float kFiveElementsBelow = 5.0f;
constexpr uint32_t kRefuelledFlag = 0x80000;
constexpr uint32_t kAnyRefuelFlags = 0x70000;
constexpr int32_t kReadyFlags = 5;

float QualityOf(uint8_t byte) { return static_cast<float>(byte) * 0.01f; }

// Per (hex, branch) of the region's bases: the places they offer (the slots of every live base structure
// of the region there that serves the branch) and the units of the branch they hold (the region's live
// units off the map in the reserve there, those this machine has bought and not yet seen confirmed among
// them).
struct BasePlaces {
  int slots = 0;
  int hosted = 0;
};

std::map<std::pair<uint32_t, int>, BasePlaces> FindBasePlaces(CWorld& world, int slot, uint32_t branchBits) {
  std::map<std::pair<uint32_t, int>, BasePlaces> places;
  std::map<std::pair<uint32_t, int>, int> reserve;
  world.ForEachUnit([&](CUnitList& unit) {
    const UnitRecord& rec = unit.rec;
    if (rec.owner != slot || !unit.IsLive()) return true;
    if (ServesAsBase(unit)) {
      const UnitType& type = *unit.type;
      const int branch = BranchServedBy(type);
      const int capacity = BaseCapacity(type);
      if (capacity > 0 && ServesBranch(type, branch) && (branchBits >> branch & 1u) != 0)
        places[{unit.Position(), branch}].slots += capacity;
    } else if (!unit.IsStructure() &&
               (LoadOrderWord(rec.workingOrders, order_word::kDeployment) & order_word15::kReserve) != 0) {
      ++reserve[{unit.Position(), rec.branch}];
    }
    return true;
  });
  for (auto& [site, place] : places)
    if (const auto held = reserve.find(site); held != reserve.end()) place.hosted = held->second;
  return places;
}

uint32_t RoleTableEntry(int branch, int tier, int cursor) {
  const std::vector<BuildSequenceRow>& rows = SimTables().buildSequences;
  const size_t row = static_cast<size_t>(branch * kQualityTiers + tier);
  return row < rows.size() ? rows[row].steps[cursor] : 0;
}

// Fills up to `free` places at the hex, one role-table entry each; an entry that finds no type lets the
// next one be tried, 16 entries at most.
void FillPlaces(CWorld& world, CRegion& region, const RegionState& state, RegionAiState& ai, uint32_t hex, int branch,
                int free) {
  const uint8_t qualityByte = state.bytes280[branch];
  const int tier = std::min(qualityByte / kTierStep, kQualityTiers - 1);
  uint8_t& cursor = ai.roleTableCursor[static_cast<size_t>(branch)];
  for (int tried = 0; tried < free && tried < kRoleTableEntries; ++tried) {
    const uint32_t entry = RoleTableEntry(branch, tier, cursor);
    cursor = static_cast<uint8_t>((cursor + 1) % kRoleTableEntries);
    UnitChoiceQuery query;
    query.classOrBranch = static_cast<int>(entry & kEntryClassMask);
    query.quality = QualityOf(qualityByte);
    query.firstFlag = (entry & kEntryFirstFlag) != 0;
    query.secondFlag = (entry & kEntrySecondFlag) != 0;
    query.thirdFlag = (entry & kEntryThirdFlag) != 0;
    const int typeId = ChooseUnitType(world, region, query);
    if (typeId == 0) {
      ++free;
      continue;
    }
    const UnitType& type = world.unitTypes[static_cast<size_t>(typeId)];
    PostAiCommand(world, region.regionNumber, command_code::kCreateUnit, hex, typeId,
                  std::bit_cast<int32_t>(UnitTypeClassScale(world, type)), 0);
    region.RaiseEvent(world, region.regionNumber, kBaseUnitEvent, nullptr, static_cast<uint32_t>(typeId),
                      type.classIndex, 0, 0, 0, false);
  }
}

using ReserveCandidates = std::array<std::array<std::array<int, kCandidatesPerRole>, kReserveRoles>, kReserveBranches>;

// Up to four types per (branch, role): plain and with the first flag, at the branch's quality and at the
// reserve's quality.
bool FindReserveCandidates(CWorld& world, CRegion& region, const RegionState& state, ReserveCandidates& candidates) {
  bool any = false;
  for (int branch = 0; branch < kReserveBranches; ++branch) {
    if ((state.byte288 >> branch & 1u) == 0) continue;
    const bool unlimited = branch == kUnlimitedBranch;
    const float wanted = unlimited ? kUnlimited : static_cast<float>(state.bytes284[branch]);
    if (wanted == 0.0f) continue;
    const float branchQuality = QualityOf(state.bytes280[std::min(branch, kReserveQualityByte)]);
    const float reserveQuality = QualityOf(state.bytes280[kReserveQualityByte]);
    for (int role = 0; role < kReserveRoles; ++role) {
      if ((state.byte289 >> role & 1u) == 0) continue;
      UnitChoiceQuery query;
      query.classOrBranch = kBranchChoice;
      query.role = role;
      query.categoryMask = 1u << branch;
      query.sizeLimit = wanted;
      int found = 0;
      for (const float quality : {branchQuality, reserveQuality}) {
        query.quality = quality;
        for (const bool firstFlag : {false, true}) {
          query.firstFlag = firstFlag;
          if (const int typeId = ChooseUnitType(world, region, query)) candidates[branch][role][found++] = typeId;
        }
      }
      any = any || found > 0;
    }
  }
  return any;
}

// Buys one candidate: a human player's region as many one-element units as its size allows, another
// region one unit of a few elements. Returns the units bought.
int BuyReserveUnit(CWorld& world, const CRegion& region, int typeId) {
  const UnitType& type = world.unitTypes[static_cast<size_t>(typeId)];
  const float size = UnitTypeSizeValue(type);
  const int32_t readyFlags = (type.typeFlags & kRefuelledFlag) != 0 ? kReadyFlags : 0;
  const int slot = region.regionNumber;
  if (region.LoadStatus() == region_status::kActiveHuman) {
    const int units = size < kTwoForSmallTypes ? 2 : 1;
    for (int i = 0; i < units; ++i)
      PostAiCommand(world, slot, command_code::kCreateUnitRecord, 0, typeId, 1, readyFlags);
    return units;
  }
  const int32_t elements = size < kFiveElementsBelow ? 5 : 1;
  PostAiCommand(world, slot, command_code::kCreateUnitRecord, 0, typeId, elements,
                (type.typeFlags & kAnyRefuelFlags) != 0 ? readyFlags : kReadyFlags);
  return 1;
}

}  // namespace

void AiPlanBuildQueue(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr) return;
  // The working state read as one step: posting threads change it meanwhile.
  RegionState state;
  region->CopyWorkingStateTo(state);
  const uint32_t branchBits = (state.stateFlags / kFirstAutomationBit) & ((1u << kBaseBranches) - 1);
  if (branchBits == 0) return;
  // The walk takes the units lock; the purchases post commands, which take the command-queue lock before
  // it, so they come after the walk.
  for (const auto& [site, place] : FindBasePlaces(world, slot, branchBits))
    if (place.slots > place.hosted)
      FillPlaces(world, *region, state, ai, site.first, site.second, place.slots - place.hosted);
}

void AiPlanReservePurchase(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* region = world.PlayerRegion(slot);
  if (region == nullptr) return;
  RegionState state;
  region->CopyWorkingStateTo(state);
  if ((state.stateFlags & kReserveAutomationBit) == 0) return;
  if ((region->unitLimitFlags & kPurchaseBlocked) != 0) return;
  const int capacity = region->attachedReserveCapacity;
  const int count = region->attachedReserveCount;
  if (count >= capacity) return;
  int budget = capacity - count + kBudgetMargin;

  ReserveCandidates candidates{};
  if (!FindReserveCandidates(world, *region, state, candidates)) return;
  int branch = ai.reserveBranchCursor % kReserveBranches;
  int role = ai.reserveRoleCursor % kReserveRoles;
  for (int visited = 0; visited < kReserveBranches * kReserveRoles && budget >= 1; ++visited) {
    for (const int typeId : candidates[static_cast<size_t>(branch)][static_cast<size_t>(role)]) {
      if (typeId == 0) continue;
      budget -= BuyReserveUnit(world, *region, typeId);
      if (budget < 1) break;
    }
    if (++role == kReserveRoles) {
      role = 0;
      branch = (branch + 1) % kReserveBranches;
    }
  }
  ai.reserveBranchCursor = static_cast<uint8_t>(branch);
  ai.reserveRoleCursor = static_cast<uint8_t>(role);
}
