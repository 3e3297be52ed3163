#pragma once
// The start of the map's placement pointer mode for a unit type chosen on the production screens:
// the selection goes, and the next map click places a unit of the type (OnMapBoxPlaceUnit).
class CGameInterface;

// The type's records here keep no variant weights: every type is placed as its first variant.
void BeginUnitPlacement(CGameInterface& ui, int unitType);
