#include "screens/list_row_display_cases.h"

#include <string>

#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "world/cell_position.h"
#include "world/region.h"
#include "world/research_list.h"

namespace {

using L = LocalizedTexts;

// 709: the bound hex's place name, or its column and row when it has none.
void HexPlaceOrPosition(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  call.HandText(cell ? FormatHexPosition(world, CellPosition(world.map, *cell), true) : std::string());
}

// 214: the name of the bound research item, as its region names it.
void ItemName(DisplayCall& call) {
  const CResearchList* item = call.sources.itemEntry;
  const CRegion* region = call.sources.region;
  if (item == nullptr || region == nullptr) {
    call.HandText({});
    return;
  }
  call.HandText(region->GetItemName(call.context.world, item->rec.kind, static_cast<int>(item->rec.itemIndex)));
}

constexpr CaseEntry kListRowCases[] = {
    {214, ItemName},
    {372, BoundListEntry<&L::products>},
    {709, HexPlaceOrPosition},
};

}  // namespace

std::span<const CaseEntry> ListRowDisplayCases() { return kListRowCases; }
