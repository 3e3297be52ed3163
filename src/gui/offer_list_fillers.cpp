// List fillers beside the offers: leader names and offer files.
#include "gui/offer_list_fillers.h"

#include <algorithm>
#include <string>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "platform/files.h"
#include "world/leader_details.h"
#include "world/world.h"

bool BindLeaderName(const CWorld& world, int leader, int32_t id, ListRowBinding& row, Cobjects* object) {
  // The stored count and the vector's size can differ, so the smaller one is the bound: with a
  // count of 8 and 5 records loaded, leader 5 is refused.
  const size_t count = std::min<size_t>(world.gameState.leaderCount, world.leaders.size());
  // The sign is tested before the cast, which would turn -1 into a huge index. The row is still
  // untouched here.
  if (leader < 0 || static_cast<size_t>(leader) >= count) return false;
  const LeaderRecord& record = world.leaders[static_cast<size_t>(leader)];
  row.value = static_cast<int32_t>(record.number);
  row.id = id;
  if (object != nullptr) object->SetText(JoinLeaderName(record, Options()).c_str(), false);
  return true;
}

int ListOfferFiles(Coblistbox& list, const std::filesystem::path& folder, std::string_view pattern,
                   OfferFileRows rows) {
  int added = 0;
  for (const std::string& name : platform::ListFiles(folder, pattern)) {
    // Counts rows already in the list: with 3 there, the first file gets 4.
    const int32_t value = list.RowCount() + 1;
    const size_t dot = name.rfind('.');
    // Cuts at the last dot only, so "a.b.sav" shows as "a.b".
    const std::string shown = rows.withoutExtension && dot != std::string::npos ? name.substr(0, dot) : name;
    Cobstring* row = list.AddTextRowCopy(shown.c_str(), BindingValue::Number(value), 0, 0, false, false);
    if (row == nullptr) continue;
    // The full name is kept here because the shown text may lack its extension.
    row->SetUserText(name);
    if (rows.unselectable) row->SetFlags(object_flags::kClickable | object_flags::kActionOnClick, false);
    ++added;
  }
  if (added > 0) list.Relayout();
  return added;
}
