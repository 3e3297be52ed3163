#include "screens/defence_list_cases.h"

#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "screens/defence_unit_lists.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "screens/panel_layout.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

// The groups each list shows (defence_group's bits): the bases, the sites and the other defence
// units, or the bases or the sites alone in the quick lists (their 0x100 marks a quick list).
constexpr uint32_t kAllGroups = 0x7;
constexpr uint32_t kQuickBases = 0x101;
constexpr uint32_t kQuickSites = 0x102;
// The height a popup menu of a quick list grows to at most.
constexpr int32_t kMostPopupHeight = 200;

// 810, 2133, 2134: the player's defence units of the groups given, of the branch the defence panel
// views; while the binding slot holds nothing it takes the unit picked in the list. A quick list on
// a popup menu sizes the popup round its rows (width 0: the rows keep their own width, so the popup
// does not shrink at every refresh).
template <uint32_t Groups, bool FitsPopup>
void DefenceList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  const CRegion* local = call.context.world.localRegion;
  list->filterMask = Groups;
  FillDefenceList(ui, *list, local != nullptr ? local->regionNumber : 0, ui.branchFilter, true);
  if (FitsPopup) FitPopupMenuList(call.context.owner, *list, kMostPopupHeight);
  BindingValue& slot = ui.slotValues[static_cast<size_t>(call.sources.slot)];
  if (slot != BindingValue::Number(0)) return;
  const BindingValue picked = list->GetSelectedData();
  slot = picked.As<CUnitList>() != nullptr ? picked : BindingValue::Number(0);
}

constexpr CaseEntry kCases[] = {
    {810, DefenceList<kAllGroups, false>},
    {2133, DefenceList<kQuickBases, true>},
    {2134, DefenceList<kQuickSites, true>},
};

}  // namespace

std::span<const CaseEntry> DefenceListCases() { return kCases; }
