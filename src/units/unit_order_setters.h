#pragma once
// The order setters that the unit game commands reach. Each writes the unit's selected order block
// (the confirmed one on the confirmed call, else the working one) and makes the counting rule's step:
// the working call counts an outstanding change, the confirmed call carries out the change's effects
// on the unit and takes the change back, and once none is outstanding the working block becomes the
// confirmed one again. Callers hold the units lock: the posting thread runs the working calls, the
// simulation thread the confirmed ones, and both change the counter and the working block.
// Unit links (words 7 and 8, the target and the carrier) are the units' 32-bit identities.
#include <cstdint>

class CUnitList;
class CWorld;
struct UnitRecord;

// The counting rule of the two order blocks: unconfirmed, the outstanding-change counter rises by 1;
// confirmed, it falls by 1 when above 0 and, when it then stands at 0, the confirmed block is copied
// over the working block.
void CountOrderChange(CUnitList& unit, bool confirmed);
// The owner's count of units in refit follows the unit's confirmed refit bit, given its value before
// the change: it rises when the bit is set anew and falls (not below 0) when it is cleared.
void CountRefit(CWorld& world, const CUnitList& unit, bool wasInRefit);

// Whether the unit holds a place at the bases of its hex (confirmed word 12 bit 31): the places are
// taken by units under construction. A unit withdrawn into the reserve or deployed from it without
// one leaves the places as they are; counted, a base's reserve units would take the places its units
// under construction need to finish, for good.
bool HoldsBasePlace(const UnitRecord& rec);
// A unit that leaves the reserve: the owner's attached-reserve count (an attached unit), or else, for
// a unit holding a base place, the counter of the unit's hex for its branch and the owner's
// map-reserve count, fall by 1, never below 0; for the local player the type's available count falls
// and its deployed count rises.
void CountLeavingReserve(CWorld& world, const CUnitList& unit);
// The other way (a unit withdrawn, handed back into the reserve or taking a base place): the same
// counts rise by 1, and for the local player the type's available count rises and its deployed count
// falls.
void CountEnteringReserve(CWorld& world, const CUnitList& unit);

// Three counter steps: the targets, the destination (as CancelDestination with clear type 1, unless a
// group-13 unit on the map keeps it) and the rest of the block.
void CancelOrders(CWorld& world, CUnitList& unit, bool confirmed);
// The simulation's own cancel of the orders (a unit turned home, a meeting that found no goal): the
// confirmed block as a confirmed cancel leaves it, with no counter step, and the working block
// following unless a command of this machine is outstanding.
void CancelOrdersBySimulation(CWorld& world, CUnitList& unit);
void AddOrderFlags(CWorld& world, CUnitList& unit, bool confirmed, uint32_t kinds, uint32_t extraFlags);
// Sets or clears `bits` of order word 12; bits 29 and 30 only while deployment is pending. A confirmed
// clearing of bit 31 that the unit holds takes it out of the reserve (CountLeavingReserve).
void SetOrderMask12(CWorld& world, CUnitList& unit, bool confirmed, uint32_t bits, bool set);
void SetDestinationHex(CWorld& world, CUnitList& unit, bool confirmed, uint32_t hex);
void ConfirmSpeed(CWorld& world, CUnitList& unit, bool confirmed);
void SetOrderTargetHex(CWorld& world, CUnitList& unit, bool confirmed, uint32_t hex);
void SetOrderTargetUnit(CWorld& world, CUnitList& unit, bool confirmed, const CUnitList* target);
void SetSecondaryTargetUnit(CWorld& world, CUnitList& unit, bool confirmed, const CUnitList* target);
void CancelDestination(CWorld& world, CUnitList& unit, bool confirmed, int clearType);
// What CancelDestination writes and does, without its counter step: the simulation's own changes of
// a unit's orders (arrival, a refused route) use it on the confirmed block. They are no command, so
// they never take back a change that a command of this machine still has outstanding; the working
// block follows with RefreshWorkingOrders.
void ChangeToNoDestination(CUnitList& unit, bool confirmed, int clearType);
// After a change the simulation made to the confirmed block: the working block becomes the confirmed
// one unless a command of this machine is still outstanding. Takes the units lock.
void RefreshWorkingOrders(CWorld& world, CUnitList& unit);
void CancelTargetOrder(CWorld& world, CUnitList& unit, bool confirmed);
// What CancelTargetOrder writes, without its counter step: the simulation's own drop of a target
// (a target gone or none found), followed by RefreshWorkingOrders.
void ChangeToNoTarget(CUnitList& unit, bool confirmed);
// Command 347: the second hex of an order (word 6).
void SetOrderSecondHex(CWorld& world, CUnitList& unit, bool confirmed, uint32_t hex);
void SetOrderMask13(CWorld& world, CUnitList& unit, bool confirmed, uint32_t mask, bool set);
// Word 13 = value with bit 31 set.
void SetOrderWord13(CWorld& world, CUnitList& unit, bool confirmed, uint32_t value);
void SetOrderSetting(CWorld& world, CUnitList& unit, bool confirmed, int index, int value);
void SetOrderByte43(CWorld& world, CUnitList& unit, bool confirmed, int value);
// Moves byte 43 of the selected block by `delta`, within 0..255.
void AddOrderByte43(CWorld& world, CUnitList& unit, bool confirmed, int delta);
void SetOrderType(CWorld& world, CUnitList& unit, bool confirmed, uint32_t value);
void SetOrderSettings(CWorld& world, CUnitList& unit, bool confirmed, uint32_t value);
// Whether the order table's row of `orderType` carries a unit anywhere (a movement kind of its order
// word, or its movement byte): an order type without one, or one the table lacks, cancels the unit's
// orders and leaves it where it stands.
bool OrderTypeMoves(uint32_t orderType);
// The full order: cancel, then destination (pulled back toward the unit from a hex closed to it),
// route, targets, the meeting at a base, setting 6 (`stance` < 255), byte 43 and the order type.
// Meeting (order kind 0x10000000 with a target): on the confirmed call, when the target is a naval
// unit or of category 2 or above, the nearest base of the target by the flood of step costs; the
// target is ordered there, and this unit too unless the base is its own hex. No base found, or a
// target that is the unit itself, gives no meeting.
void IssueMoveOrder(CWorld& world, CUnitList& unit, bool confirmed, uint32_t orderType, CUnitList* target,
                    uint8_t stance, uint8_t byte43, uint32_t hex);
void SetOrderByte3(CWorld& world, CUnitList& unit, bool confirmed, int value);
// Confirmed call: byte 42 = percent (-1: from the speed setting; 0 keeps it, 100 when unset), at most
// 200, and the speed recomputed. The working call only counts.
void SetIntensity(CWorld& world, CUnitList& unit, bool confirmed, int percent);
// Chooses automatic orders for one block; the choice makes no counter step of its own.
void ChooseAutomaticOrders(CUnitList& unit, bool confirmed);

// The hex where a full order toward `hex` ends for the unit: `hex` itself when the unit may go
// there, else the nearest hex on the line back toward the unit whose owner is open to it, the
// unit's own hex, or 0 when the line leaves the map.
uint32_t PullBackDestination(CWorld& world, const CUnitList& unit, uint32_t hex);
