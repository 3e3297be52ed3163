// The bound region R's values. The working copy of a region (its allied and war sets) changes under
// its lock on the window thread while commands arrive, so the counts read it under that lock.
#include "screens/region_standing_display_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "data/localized_texts.h"
#include "gui/gui_object.h"
#include "gui/ob_slide_bar.h"
#include "regions/count_players_at_level.h"
#include "screens/display_case_helpers.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// The colours of a relation class (self, allied, neutral, at war), ARGB.
constexpr uint32_t kRelationColours[4] = {0xFF00FF00, 0xFF4FFFFF, 0xFFFFFF00, 0xFFFF0000};

const CRegion* Region(const DisplayCall& call) { return call.sources.region; }
const CRegion* Local(const DisplayCall& call) { return call.context.world.localRegion; }

const TechRecord* BoundTech(const DisplayCall& call) {
  const auto& techs = call.context.world.techs;
  const auto index = static_cast<uint32_t>(BoundNumber(call));
  return index < techs.size() ? &techs[index] : nullptr;
}

// 365 while the player shows yearly values, else 1.
float YearFactor(const DisplayCall& call) { return call.context.ui.displayMultiplier; }

// 2038
void GovernmentPicture(DisplayCall& call) {
  if (const CRegion* r = Region(call)) ShowFrame(call, r->govType);
}

// 2036, 2037: a bar of the whole range at the approval, and the approval as a whole percentage.
template <float RegionRecord::*Approval>
void ApprovalBar(DisplayCall& call) {
  const CRegion* r = Region(call);
  if (r == nullptr) return;
  const float approval = r->*Approval;
  if (call.views.slideBar != nullptr) {
    call.views.slideBar->SetRangeFromFloat(1.0f);
    call.views.slideBar->SetPositionFromFloat(approval);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%3.0f %%", static_cast<double>(approval) * 100.0);
  call.HandText(text);
}

// 2072: a quarter of the credit rating per frame, at most frame 4.
void CreditRatingPicture(DisplayCall& call) {
  const CRegion* r = Region(call);
  if (r == nullptr) return;
  const float frame = std::round(r->creditRating * 4.0f);
  ShowFrame(call, std::isfinite(frame) ? static_cast<int32_t>(std::clamp(frame, 0.0f, 4.0f)) : 0);
}

// 2099
void TreasuryInDebt(DisplayCall& call) {
  if (const CRegion* r = Region(call)) call.checked = r->treasury < 0.0f;
}

// 2309: with BV = 0 shown for a region without a parent, otherwise for one with a parent.
void ParentByValue(DisplayCall& call) {
  if (const CRegion* r = Region(call)) call.visible = (r->parentRegion == 0) == (BoundNumber(call) == 0);
}

bool NeutralToBlocs(const DisplayCall& call) {
  const CRegion* r = Region(call);
  return r != nullptr && (r->regionFlags & region_flags::kNeutralToBlocs) != 0;
}
// 2397, 2418
void NeutralToBlocsShown(DisplayCall& call) { call.visible = NeutralToBlocs(call); }
// 2419
void NeutralToBlocsDims(DisplayCall& call) { call.dimmed = !NeutralToBlocs(call); }

// 2201, 2202: the members of R's working allied or war set (0 without R).
template <RegionSet RegionState::*Set>
void WorkingSetCount(DisplayCall& call) {
  const CRegion* r = Region(call);
  if (r == nullptr) {
    call.HandInteger(0);
    return;
  }
  const std::lock_guard<std::recursive_mutex> hold(r->WorkingCopyLock());
  call.HandInteger((r->working.*Set).Count());
}

// 2218: the colour of the local region's relation toward R.
void RelationColour(DisplayCall& call) {
  const CRegion* r = Region(call);
  const CRegion* local = Local(call);
  if (r == nullptr || local == nullptr) return;
  const int relation = local->GetRelationClass(false, r->regionNumber);
  if (relation < 0 || relation > 3) return;
  call.object.customColour = kRelationColours[relation];
  call.object.runtimeFlags |= runtime_flags::kCustomColour;
}

bool ParentIsLocal(const DisplayCall& call) {
  const CRegion* r = Region(call);
  const CRegion* local = Local(call);
  return r != nullptr && local != nullptr && r->parentRegion == local->regionId;
}

// 2475: "obUdef" not 0 shows the mark for a region whose parent is the local region, 0 for others.
void ParentMark(DisplayCall& call) { call.visible = ParentIsLocal(call) == (call.object.udef != 0); }

// 2452
void DimsForLocal(DisplayCall& call) { call.dimmed = Region(call) != nullptr && Region(call) == Local(call); }

// 2453: dimmed for the local region, its dependants and region 0.
void DimsForLocalOrDependant(DisplayCall& call) {
  const CRegion* r = Region(call);
  call.dimmed = r != nullptr && (r == Local(call) || ParentIsLocal(call) || r->regionNumber == 0);
}

// 2454: as 2453, but a dependant is dimmed only in a network game.
void DimsForLocalOrNetworkDependant(DisplayCall& call) {
  const CRegion* r = Region(call);
  if (r == nullptr) return;
  if (r == Local(call) || r->regionNumber == 0) {
    call.dimmed = true;
    return;
  }
  call.dimmed = call.context.world.Net().multiplayer && ParentIsLocal(call);
}

// 2446
void KnowsBoundTech(DisplayCall& call) {
  if (const CRegion* r = Region(call)) call.checked = r->HasTech(call.context.world, BoundNumber(call));
}

// 2312
void BoundTechName(DisplayCall& call) {
  if (const TechRecord* tech = BoundTech(call)) call.HandText(tech->name);
}

// 2046: hidden for a technology with flag 0x1.
void BoundTechOpen(DisplayCall& call) {
  if (const TechRecord* tech = BoundTech(call)) call.visible = (tech->techFlags & 0x1) == 0;
}

// 2045: a technology entry is shown unless its technology has flag 0x1; other entries are hidden.
void TechEntryOpen(DisplayCall& call) {
  const CResearchList* entry = call.sources.itemEntry;
  const auto& techs = call.context.world.techs;
  call.visible = false;
  if (entry == nullptr || entry->rec.kind != item_kind::kTechnology || entry->rec.itemIndex >= techs.size()) return;
  call.visible = (techs[entry->rec.itemIndex].techFlags & 0x1) == 0;
}

// 1908: a unit-type entry that can still be started: shown unless the type is given without
// production.
void UnitEntryOpen(DisplayCall& call) {
  const CResearchList* entry = call.sources.itemEntry;
  call.visible =
      entry != nullptr && entry->rec.kind == item_kind::kUnitType && (entry->Status(false) & item_status::kGiven) == 0;
}

// 2354: technology BV, or past the table the bound entry's technology, is shown while it has flag
// 0x20.
void TechAvailable(DisplayCall& call) {
  const auto& techs = call.context.world.techs;
  int64_t id = BoundNumber(call);
  if (id >= static_cast<int64_t>(techs.size())) {
    const CResearchList* entry = call.sources.itemEntry;
    id = entry != nullptr && entry->rec.kind == item_kind::kTechnology ? entry->rec.itemIndex : 0;
  }
  call.visible =
      id > 0 && id < static_cast<int64_t>(techs.size()) && (techs[static_cast<size_t>(id)].techFlags & 0x20) != 0;
}

// 2427
void BoundUnitTypeName(DisplayCall& call) {
  const auto& types = call.context.world.unitTypes;
  const auto index = static_cast<uint32_t>(BoundNumber(call));
  if (index < types.size()) call.HandText(types[index].name);
}

// The population of region BV ("refpopulation") at R's output per head ("gdpc"), per year unless
// the player shows daily values.
float PopulationOutput(const DisplayCall& call, float share) {
  const CRegion* other = const_cast<CWorld&>(call.context.world).PlayerRegion(BoundNumber(call));
  const CRegion* r = Region(call);
  if (other == nullptr || r == nullptr) return 0.0f;
  return other->refPopulation * r->gdpc * share * 365.0f / YearFactor(call);
}

template <int Share>
void PopulationValue(DisplayCall& call) {
  if (Region(call) != nullptr) call.HandFloat(PopulationOutput(call, Share == 1 ? 0.0001f : 0.001f));
}

// 2426: the share by "obUdef" (0: 0.002, 1: 0.001, 2 and 3: 0.0005; otherwise 0).
void PopulationValueByMode(DisplayCall& call) {
  static constexpr float kShares[4] = {0.002f, 0.001f, 0.0005f, 0.0005f};
  const int32_t mode = call.object.udef;
  if (Region(call) == nullptr) return;
  call.HandFloat(mode >= 0 && mode < 4 ? PopulationOutput(call, kShares[mode]) : 0.0f);
}

// 2430: "obUdef" 0 a hundredth, 1 four hundredths; others no value.
void PopulationValueHundredths(DisplayCall& call) {
  const int32_t mode = call.object.udef;
  if (Region(call) == nullptr || (mode != 0 && mode != 1)) return;
  call.HandFloat(PopulationOutput(call, mode == 0 ? 0.01f : 0.04f));
}

// 2260: the status of R's product BV as picture and tooltip; 2261 as text, shown unless it is 2.
int ProductStatus(const DisplayCall& call) {
  return Region(call)->GetProductStatus(call.context.world, BoundNumber(call));
}
void ProductStatusPicture(DisplayCall& call) {
  if (Region(call) == nullptr) return;
  const int status = ProductStatus(call);
  ShowFrame(call, status);
  ShowToolTip(call, LocalizedEntry(LocalTexts().proicons, status));
}
void ProductStatusText(DisplayCall& call) {
  if (Region(call) == nullptr) return;
  const int status = ProductStatus(call);
  call.HandText(LocalizedEntry(LocalTexts().proicons, status));
  call.visible = status != 2;
}

// 2293
void BorrowingLimit(DisplayCall& call) {
  if (const CRegion* r = Region(call)) call.HandFloat(r->GetBorrowingLimit());
}

// 2097
void PlayersAtLevel(DisplayCall& call) { call.HandInteger(CountPlayersAtLevel(call.context.world, BoundNumber(call))); }

constexpr CaseEntry kCases[] = {
    {2097, PlayersAtLevel},
    {2038, GovernmentPicture},
    {2036, ApprovalBar<&RegionRecord::civApproval>},
    {2037, ApprovalBar<&RegionRecord::milApproval>},
    {2072, CreditRatingPicture},
    {2099, TreasuryInDebt},
    {2309, ParentByValue},
    {2397, NeutralToBlocsShown},
    {2418, NeutralToBlocsShown},
    {2419, NeutralToBlocsDims},
    {2201, WorkingSetCount<&RegionState::alliedSet>},
    {2202, WorkingSetCount<&RegionState::warSet>},
    {2218, RelationColour},
    {2475, ParentMark},
    {2452, DimsForLocal},
    {2453, DimsForLocalOrDependant},
    {2454, DimsForLocalOrNetworkDependant},
    {2446, KnowsBoundTech},
    {2312, BoundTechName},
    {2046, BoundTechOpen},
    {2045, TechEntryOpen},
    {1908, UnitEntryOpen},
    {2354, TechAvailable},
    {2427, BoundUnitTypeName},
    {2372, PopulationValue<1>},
    {2432, PopulationValue<10>},
    {2426, PopulationValueByMode},
    {2430, PopulationValueHundredths},
    {2260, ProductStatusPicture},
    {2261, ProductStatusText},
    {2293, BorrowingLimit},
};

}  // namespace

std::span<const CaseEntry> RegionStandingDisplayCases() { return kCases; }
