#pragma once
// The diplomacy actions: war declared, relations broken, loans taken and repaid, the relation and
// policy masks toward the focus region, the region policy bits, the trade entry carried out, the
// diplomacy popup opened, the offer's terms, the focus region stepped through the active regions
// and the regions the player flags. Every change of a region is a game command sent to the peers.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> DiplomacyActions();

