/*
 * Lists one cabinet page's posts by walking that page's stretch of a flat priority table twice,
 * held posts first, then hands the gathered rows to the list box.
 */
#include "screens/cabinet_lists.h"

#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/panel_services.h"
#include "world/cabinet_tables.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/world.h"

int32_t FillCabinetList(CGameInterface& ui, Coblistbox& list) {
  if (ui.department < 1 || ui.department > 8) return 0;
  ui.RowTemplate("CAB3_LBA");  // looked up with the row screen, though the rows use the latter
  CHap* const rows = ui.RowTemplate("CAB3_LB1");
  const int page = GetDepartmentPage(ui.department);
  const CRegion* local = ui.TheWorld().localRegion;
  // Without a local region no bit is set, so every defined post falls to the second pass.
  const uint32_t filled = local != nullptr ? local->working.settingRows[page].orders : 0;
  const auto& priorities = SimTables().cabinetPriorities;
  ListFill fill(list, 1);
  for (const bool wantFilled : {true, false}) {
    for (int post = 0; post < kCabinetPriorityCount; ++post) {
      // Page p starts at p * kCabinetPriorityCount; once past the table's end, later posts would
      // be too, hence the break.
      const size_t index = static_cast<size_t>(page * kCabinetPriorityCount + post);
      if (index >= priorities.size()) break;
      const CabinetPriorityRow& row = priorities[index];
      if (row.postMask == 0 || row.weight == 0) continue;
      // With orders 0b101, posts 0 and 2 pass first, post 1 in the second round.
      if (((filled >> post) & 1u) != (wantFilled ? 1u : 0u)) continue;
      fill.AddInOrder(0, BindingValue::Number(post), {});
    }
  }
  CHap* const templates[] = {rows};
  // Counted before Finish, so an empty-list row is not included.
  const int added = fill.Emit(templates, {});
  fill.Finish(EmptyListText(), true);
  return added;
}
