#pragma once
// Steps of a free unit's turn whose rules belong to the fighting and carrier work still to come: each
// is called where the turn runs it, under the clock that gates it, and does nothing yet.
#include <cstdint>

class CUnitList;
class CWorld;

// Halts the unit before a crowded or hostile next hex (the carrier work).
void CheckNextHexContact(CWorld& world, CUnitList& unit);
// Follows the unit's target unit, redirecting toward it while it is seen (the fighting work).
void PursueTargetUnit(CWorld& world, CUnitList& unit);
// The engagement of the unit's turn: contact search, target choice and fire (the fighting work).
void EngageFromTurn(CWorld& world, CUnitList& unit);
// The unit's daily look around with its weapons and sensors (the sight work).
void LookAround(CWorld& world, CUnitList& unit);
// The nearer of `base` and the nearest carrier of the owner the unit's type may land on, or (unless
// `keepBase`) the nearest tanker of its own with stock to spare, favouring those ahead of it; the
// carrier or tanker becomes the unit's second unit. Returns the base hex to head for (the carrier
// and supply work; today `base`).
uint32_t SeekCarrierOrTanker(CWorld& world, CUnitList& unit, uint32_t base, bool keepBase);
