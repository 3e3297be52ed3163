// The lists are rebuilt at each refresh by their fillers, which keep the selection by value.
#include "screens/panel_list_display_cases.h"

#include <string>

#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/research_lists.h"
#include "screens/state_lists.h"
#include "world/region.h"

namespace {

// 2228: every region but R itself (which leads the list in a row of its own), sorted by the
// figure "obUdef" names, in the row screen the list's own text names.
void RegionFigureList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  StateListRequest request;
  request.rowTemplate = call.context.ui.RowTemplate(std::string(call.object.UserText()));
  request.referenceRegion = call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
  request.sortCode = call.object.udef;
  request.skipReference = true;
  FillStateList(call.context.ui, *list, request, nullptr, nullptr);
}

template <uint32_t Kinds>
void UngroupedTechnologyList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = Kinds;
  FillTechList(call.context.ui, *list, false, nullptr, nullptr);
}

constexpr CaseEntry kCases[] = {
    {2228, RegionFigureList},
    {2266, UngroupedTechnologyList<tech_kind::kFollowsSelected>},
    {2267, UngroupedTechnologyList<tech_kind::kLeadsToSelected>},
};

}  // namespace

std::span<const CaseEntry> PanelListDisplayCases() { return kCases; }
