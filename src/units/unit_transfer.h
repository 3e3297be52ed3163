#pragma once
// Units going aboard a carrier and strength going back to the reserve. Simulation thread, under the
// simulation lock; the confirmed order block is changed directly and no outstanding change is counted
// (the working block follows unless a command of this machine is still outstanding).
#include <cstdint>

class CUnitList;
class CWorld;

// One step of the unit's boarding order toward `target` (null: the unit named by its second target
// word). A unit on the map boards whole once it stands at the carrier (a ship may be boarded from a
// neighbouring hex with a harbour), else it heads for the carrier; an attached unit (an element pool)
// hands over one element per call, counted down by byte 43 (255: no limit). `force` skips the
// capacity test. The boarded unit leaves its hex and takes the carrier's stack; a carrier whose new
// passenger has somewhere to go (a follow-up hex) sets out for it, and the passenger's comrades
// waiting on the hex for the same voyage board with it.
void TransferWithTargetUnit(CWorld& world, CUnitList& unit, CUnitList* target, bool force);

// Hands the unit's strength (all of it with byte 43 at 255, else up to byte 43) to its owner's reserve
// unit of its type, a new one made when the owner has none, and ends the unit's orders.
void ReleaseStrengthToReserve(CWorld& world, CUnitList& unit);

// Adds `amount` elements to `region`'s reserve unit of the type (not `besides`), or makes one of that
// many (rounded) when the region has none.
void AddStrengthToReserve(CWorld& world, int region, uint16_t typeNumber, float amount, const CUnitList* besides);
