#include "screens/defence_list_cases.h"

#include "gui/ob_list_box.h"
#include "screens/defence_unit_lists.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

// The bases, the sites and the other defence units.
constexpr uint32_t kListedGroups = 0x7;

// 810: the player's defence units of the branch the defence panel views; while the binding slot
// holds nothing it takes the unit picked in the list.
void DefenceList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  const CRegion* local = call.context.world.localRegion;
  list->filterMask = kListedGroups;
  FillDefenceList(ui, *list, local != nullptr ? local->regionNumber : 0, ui.branchFilter, true);
  BindingValue& slot = ui.slotValues[static_cast<size_t>(call.sources.slot)];
  if (slot != BindingValue::Number(0)) return;
  const BindingValue picked = list->GetSelectedData();
  slot = picked.As<CUnitList>() != nullptr ? picked : BindingValue::Number(0);
}

constexpr CaseEntry kCases[] = {
    {810, DefenceList},
};

}  // namespace

std::span<const CaseEntry> DefenceListCases() { return kCases; }
