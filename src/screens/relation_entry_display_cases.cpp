// A region's policy toward another is the policy row of its state indexed by the other's number:
// three settings (the relation-cost level and the two bytes after it) and a flag word whose bit 0x20
// and bits 20 to 23 are the relation costs. The working copy is read under the region's lock.
#include "screens/relation_entry_display_cases.h"

#include <mutex>

#include "data/localized_texts.h"
#include "gui/gui_object.h"
#include "screens/display_case_helpers.h"
#include "screens/region_name_box.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kRelationColours[4] = {0xFF00FF00, 0xFF4FFFFF, 0xFFFFFF00, 0xFFFF0000};
constexpr uint32_t kCostFlag = 0x20;

// A copy of R's working policy row toward region BV; none without R or outside the table.
std::optional<PolicyRow> WorkingPolicy(const DisplayCall& call) {
  const CRegion* r = call.sources.region;
  const int32_t other = BoundNumber(call);
  if (r == nullptr || other < 0 || other >= 256) return std::nullopt;
  const std::lock_guard<std::recursive_mutex> hold(r->WorkingCopyLock());
  return r->working.policyRows[other];
}

// 2321, 2325, 2326: the setting as the object's value.
template <auto Setting>
void PolicySetting(DisplayCall& call) {
  if (const auto row = WorkingPolicy(call)) ShowValue(call, (*row).*Setting);
}

// 2322
void PolicyCostFlag(DisplayCall& call) {
  if (const auto row = WorkingPolicy(call)) call.checked = (row->mask & kCostFlag) != 0;
}

// 2323 (bits 20, 21) and 2324 (bits 22, 23): the higher bit of the pair for "obUdef" 1.
template <int LowBit>
void PolicyCostPair(DisplayCall& call) {
  if (const auto row = WorkingPolicy(call))
    call.checked = (row->mask >> (LowBit + (call.object.udef == 1 ? 1 : 0)) & 1u) != 0;
}

// 2474: the local region's confirmed policy toward R has a cost level or the cost flag.
void LocalPolicyMark(DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  const CRegion* r = call.sources.region;
  call.visible = false;
  if (local == nullptr || r == nullptr) return;
  const PolicyRow& row = local->confirmed.policyRows[r->regionNumber];
  call.visible = row.costLevel != 0 || (row.mask & kCostFlag) != 0;
}

// 2342 (allied or neither) and 2356 (allied, or treaty 10): R's working relation toward BV.
template <uint32_t Mask>
void RelationToward(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  if (r == nullptr) {
    call.visible = false;
    return;
  }
  const std::lock_guard<std::recursive_mutex> hold(r->WorkingCopyLock());
  call.visible = r->HasRelation(false, BoundNumber(call), Mask);
}

// 2117: the colour of R's relation toward the bound hex's owner.
void HexRelationColour(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  if (r == nullptr || call.sources.hex == nullptr) return;
  const int relation = r->GetRelationClass(false, call.sources.hex->LoadOwner());
  if (relation < 0 || relation > 3) return;
  call.object.customColour = kRelationColours[relation];
  call.object.runtimeFlags |= runtime_flags::kCustomColour;
}

// 2348: the emblem of R's parent region, named by "kvwords" entry 5; hidden without one.
void ParentEmblem(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  CWorld& world = call.context.world;
  const CRegion* parent = r != nullptr && r->parentRegion != 0 ? world.FindRegionById(r->parentRegion) : nullptr;
  call.visible = parent != nullptr;
  if (parent != nullptr)
    SetRegionNameBox(world, call.object, parent->regionNumber, true, LocalizedEntry(LocalTexts().kvwords, 5));
}

// 2352: the emblem style and frame by the band of R's id.
void RegionIdEmblem(DisplayCall& call) {
  struct Band {
    int below;
    int32_t style;
    int32_t frame;
  };
  static constexpr Band kBands[] = {{700, 0x20F, 1},  {1000, 0x20D, 0}, {1900, 0x20F, 2},
                                    {2300, 0x20F, 3}, {2400, 0x20F, 0}, {0x10000, 0x20E, 0}};
  const CRegion* r = call.sources.region;
  if (r == nullptr) return;
  for (const Band& band : kBands) {
    if (r->regionId < band.below) {
      call.object.style = band.style;
      ShowFrame(call, band.frame);
      return;
    }
  }
}

// 2414
void FocusRegionEmblem(DisplayCall& call) {
  SetRegionNameBox(call.context.world, call.object, static_cast<int>(call.context.ui.focusRegion), true);
}

// 2349: on when the local region is in contact with the bound region: the contact set the end of
// the day settled (`borderSet`), not the one the day's hex sweep is still filling.
void InContact(DisplayCall& call) {
  call.KeepText();
  const CRegion* local = call.context.world.localRegion;
  call.checked =
      local != nullptr && call.sources.region != nullptr && local->borderSet.Has(call.sources.region->regionNumber);
}

constexpr CaseEntry kCases[] = {
    {2349, InContact},
    {2321, PolicySetting<&PolicyRow::costLevel>},
    {2325, PolicySetting<&PolicyRow::byte16>},
    {2326, PolicySetting<&PolicyRow::byte17>},
    {2322, PolicyCostFlag},
    {2323, PolicyCostPair<20>},
    {2324, PolicyCostPair<22>},
    {2474, LocalPolicyMark},
    {2342, RelationToward<relation_mask::kAllied | relation_mask::kNeither>},
    {2356, RelationToward<relation_mask::kAllied | relation_mask::kTreatySlot10>},
    {2117, HexRelationColour},
    {2348, ParentEmblem},
    {2352, RegionIdEmblem},
    {2414, FocusRegionEmblem},
};

}  // namespace

std::span<const CaseEntry> RelationEntryDisplayCases() { return kCases; }
