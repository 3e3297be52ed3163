/*
 * Gives department lists their empty-row text, the current binding slot's group counts, and a
 * scoped swap of a list's header screen.
 */
#include "screens/department_list_support.h"

#include <algorithm>

#include "data/localized_texts.h"
#include "gui/ob_list_box.h"

const char* EmptyListText() { return LocalizedEntry(LocalTexts().noitems, 0).c_str(); }

std::array<uint32_t, 32>& ClearedGroupCounts(CGameInterface& ui, int cleared) {
  auto& counts = ui.groupCounts[static_cast<size_t>(std::clamp(ui.currentBindingSlot, 0, ui.kBindingSlots - 1))];
  // Counts past `cleared` keep their values; 40 clears all 32, -1 none.
  std::fill_n(counts.begin(), std::clamp(cleared, 0, 32), 0u);
  return counts;
}

HeaderScreenScope::HeaderScreenScope(Coblistbox& list, CHap* header) : list_(list), saved_(list.headerScreen) {
  if (header != nullptr) list_.headerScreen = header;
}

HeaderScreenScope::~HeaderScreenScope() { list_.headerScreen = saved_; }
