#pragma once
// The research and production actions: an item's research started, stopped or marked done, an item
// queued with its prerequisites, a prerequisite or a listed technology chosen, units bought, a unit
// placed or built on the selected hex, and the capital moved there. Each change is a game command
// of the local region sent to the peers.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> ResearchActions();

class CWorld;
// Orders `count` units of a unit type for the local region: a type bought into the reserve in one
// command, any other placed on the map at the base hex of its branch, one command each. Nothing for
// a type without a name or group, a count below 1, or a map type without a base hex.
void BuildUnits(CWorld& world, int unitType, int count);
