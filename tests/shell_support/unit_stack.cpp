/*
 * Writes the screens a unit popup needs into a harness, and fills one hex with units of the local
 * region. The first suitable unit fixes the hex, the type and the position: the view is centred on
 * it first, because the units are counted on the selected hex, and the shortfall is then deployed
 * there.
 */
#include "shell_support/unit_stack.h"

#include "gui/gui_types.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/screen_harness.h"
#include "units/deploy_new_units.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/world.h"

void WriteUnitPopupScreens(ScreenHarness& h) {
  h.Write({.name = "T_UNITROW", .objects = {{.name = "LABEL", .flags = 0, .display = 423}}});
  h.Write({.name = "POPUPMENUMAPU_A", .objects = {{.name = "WORDS", .flags = 0}}});
  h.Write({.name = "POPUPMENUMAPU",
           .objects = {{.name = "LB1",
                        .action = 1926,
                        .userText = "T_UNITROW",
                        .type = gui_type::kListBox,
                        .flags = 0x200051,
                        .display = 1926}},
           .popupMenu = true});
}

CUnitList* FirstOwnUnitOnMap(ScreenHarness& h) {
  const int local = LocalRegionIndex(h.world);
  CUnitList* first = nullptr;
  h.world.ForEachUnit([&](CUnitList& unit) {
    if (!unit.IsLive() || unit.IsStructure() || unit.rec.owner != local || unit.Position() == 0) return true;
    first = &unit;
    return false;
  });
  return first;
}

std::vector<uint32_t> StackOwnUnits(ScreenHarness& h, int count) {
  const int local = LocalRegionIndex(h.world);
  CUnitList* first = FirstOwnUnitOnMap(h);
  if (first == nullptr) return {};
  SetViewCenter(h.world, first->rec.column, first->rec.row);
  const int more = count - static_cast<int>(h.ui.OwnUnitsOnSelectedHex().size());
  // With count 5 and 2 units there, 3 are deployed; with 7 there, more is -2, nothing is removed
  // and all 7 ids come back.
  if (more > 0) DeployNewUnits(h.world, local, first->rec.typeNumber, more, first->Position(), false, nullptr);
  return h.ui.OwnUnitsOnSelectedHex();
}
