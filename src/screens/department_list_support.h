#pragma once
// What the department lists share: the text of an empty list and the group counts of the binding
// slot being refreshed. (Which groups a list shows rows of: ListsGroupRows, screens/unit_rows.h.)
#include <array>
#include <cstdint>

#include "screens/game_interface.h"

class CHap;
class Coblistbox;

// The row an empty department list shows (it cannot be picked).
const char* EmptyListText();

// The 32 group counts of the binding slot being refreshed, the first `cleared` set to 0.
std::array<uint32_t, 32>& ClearedGroupCounts(CGameInterface& ui, int cleared);

// The list's group headers come from `header` while the scope lasts (when it is found; else the
// list's own "headerhap" stays).
class HeaderScreenScope {
 public:
  HeaderScreenScope(Coblistbox& list, CHap* header);
  ~HeaderScreenScope();
  HeaderScreenScope(const HeaderScreenScope&) = delete;
  HeaderScreenScope& operator=(const HeaderScreenScope&) = delete;

 private:
  Coblistbox& list_;
  CHap* saved_;
};
