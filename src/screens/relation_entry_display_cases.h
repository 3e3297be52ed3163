#pragma once
// The display cases of the relations panel: the bound region's policy toward region BV (its three
// settings and its cost flags), the local region's policy mark toward the bound region, the relation
// marks toward BV, the colour of the relation toward the bound hex's owner, and the emblems of the
// bound region, its parent and the focus region.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> RelationEntryDisplayCases();
