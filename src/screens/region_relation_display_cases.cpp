// The relation and war marks of the state panels, read from the regions' working copies: 52 hangs
// the relation panel of the bound region toward the region of the bound value inside the object,
// 53 and 106 show war between them (106 with the relation class's word, "diprel", as its tooltip), 138 shows while
// the player's region is not at war with the bound region, 152 while the bound region is out of the
// game, and 97 the bound region's flag.
#include "screens/region_relation_display_cases.h"

#include <array>

#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/display_case_helpers.h"
#include "screens/region_name_box.h"
#include "screens/working_copy_read.h"
#include "world/region.h"
#include "world/region_state.h"

namespace {

// The relation panels by class (allied, neither, at war); the region itself has none.
constexpr std::array<const char*, 4> kRelationPanels = {nullptr, "STA2_5C", "STA2_5B", "STA2_5A"};
constexpr uint32_t kPanelStateBit = 0x2;

int RelationClass(const DisplayCall& call) {
  const CRegion& region = *call.sources.region;
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return region.GetRelationClass(false, BoundNumber(call));
}

bool AtWarWith(const CRegion& region, int other) {
  return ReadWorkingCopy(region, [other](const RegionState& state) { return state.warSet.Has(other); });
}

void RelationPanel(DisplayCall& call) {
  const int relation = RelationClass(call);
  if (relation <= 0 || relation >= static_cast<int>(kRelationPanels.size())) return;
  CHap& screen = call.context.refreshed;
  OpenHap(screen.List(), kRelationPanels[static_cast<size_t>(relation)], screen.openParam, &call.object,
          BindingValue::Number(kKeepRootValue), 0);
}

void AtWar(DisplayCall& call) { call.visible = AtWarWith(*call.sources.region, BoundNumber(call)); }

void WarWith(DisplayCall& call) {
  const CRegion& region = *call.sources.region;
  const int other = BoundNumber(call);
  {
    std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
    call.checked = region.HasRelation(false, other, relation_mask::kAtWar);
  }
  ShowToolTip(call, LocalizedEntry(LocalTexts().diprel, RelationClass(call)));
}

void NotAtWarWithPlayer(DisplayCall& call) {
  call.object.SetStateBit(kPanelStateBit, true);
  const CRegion* local = call.context.world.localRegion;
  call.visible = local == nullptr || !AtWarWith(*local, call.sources.region->regionNumber);
}

void OutOfTheGame(DisplayCall& call) { call.visible = !call.sources.region->IsActive(false); }

void RegionFlag(DisplayCall& call) {
  call.KeepText();
  SetRegionNameBox(call.context.world, call.object, call.sources.region->regionNumber, true);
}

constexpr CaseEntry kCases[] = {
    {52, WithRegion<RelationPanel>},       {53, WithRegion<AtWar>},
    {97, WithRegion<RegionFlag>},          {106, WithRegion<WarWith>},
    {138, WithRegion<NotAtWarWithPlayer>}, {152, WithRegion<OutOfTheGame>},
};

}  // namespace

std::span<const CaseEntry> RegionRelationDisplayCases() { return kCases; }
