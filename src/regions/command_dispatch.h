#pragma once
// What the command executor (CGameCommand::Execute) calls for each group of codes; the executor has
// already chosen the pass and makes its own counter step afterwards.
class CGameCommand;
class CRegion;
class CWorld;
struct RegionState;

// Writes the one field that a state setter names into `state`, the copy of the pass. An index out of
// its range writes nothing.
void ApplyRegionStateSetter(const CGameCommand& command, RegionState& state);
// Calls the region applier of the code; each chooses its copy and makes its own counter steps.
void ApplyRegionApplierCommand(CWorld& world, CGameCommand& command, CRegion& region, bool confirmed);
// Hex commands address the hex of argument 0; unit commands the unit with id argument 1. Both run
// under the units lock, which keeps the units they reach alive and serialises their order blocks.
void ApplyHexCommand(CWorld& world, CGameCommand& command, bool confirmed);
void ApplyUnitCommand(CWorld& world, const CGameCommand& command, bool confirmed);
// The session and network services of codes 0x8001 to 0x8004.
void ApplySystemCommand(CWorld& world, CGameCommand& command, CRegion& region, bool confirmed);
