#pragma once
// The order setters that game commands reach, each on the unit's selected order block. Stand-ins
// until units carry out orders, but for SetOrderMask12 and AddOrderByte43: each makes the counter
// step that every order setter makes and changes nothing else. Callers hold the units lock (the posting thread and the simulation thread
// both change a unit's counter and order blocks).
#include <cstdint>

class CUnitList;
class CWorld;

// The counting rule of the two order blocks: unconfirmed, the outstanding-change counter rises by 1;
// confirmed, it falls by 1 when above 0 and, when it then stands at 0, the confirmed block is copied
// over the working block.
void CountOrderChange(CUnitList& unit, bool confirmed);
// The owner's count of units in refit follows the unit's confirmed refit bit, given its value before
// the change: it rises when the bit is set anew and falls (not below 0) when it is cleared.
void CountRefit(CWorld& world, const CUnitList& unit, bool wasInRefit);

void CancelOrders(CUnitList& unit, bool confirmed);
void AddOrderFlags(CUnitList& unit, bool confirmed, uint32_t flags11, uint32_t flags1);
// Sets or clears `bits` of order word 12 of the selected block.
void SetOrderMask12(CUnitList& unit, bool confirmed, uint32_t bits, bool set);
void SetDestinationHex(CUnitList& unit, bool confirmed, uint32_t hex);
void ConfirmSpeed(CUnitList& unit, bool confirmed);
void SetOrderTargetHex(CUnitList& unit, bool confirmed, uint32_t hex);
void SetOrderTargetUnit(CUnitList& unit, bool confirmed, CUnitList* target);
void SetSecondaryTargetUnit(CUnitList& unit, bool confirmed, CUnitList* target);
void CancelDestination(CUnitList& unit, bool confirmed, int clearType);
void CancelTargetOrder(CUnitList& unit, bool confirmed);
void SetOrderValue15(CUnitList& unit, bool confirmed, uint32_t value);
void SetOrderMask13(CUnitList& unit, bool confirmed, uint32_t mask, bool set);
void SetOrderWord13(CUnitList& unit, bool confirmed, uint32_t value);
void SetOrderSetting(CUnitList& unit, bool confirmed, int index, int value);
void SetOrderByte43(CUnitList& unit, bool confirmed, int value);
// Moves byte 43 of the selected block by `delta`, within 0..255.
void AddOrderByte43(CUnitList& unit, bool confirmed, int delta);
void SetOrderType(CUnitList& unit, bool confirmed, uint32_t value);
void SetOrderSettings(CUnitList& unit, bool confirmed, uint32_t value);
void IssueMoveOrder(CUnitList& unit, bool confirmed, uint32_t order, CUnitList* target, uint8_t byte0,
                    uint8_t byte1, uint32_t hex);
void SetOrderByte3(CUnitList& unit, bool confirmed, int value);
void SetIntensity(CUnitList& unit, bool confirmed, int percent);
// Chooses automatic orders for one block; the choice makes no counter step of its own.
void ChooseAutomaticOrders(CUnitList& unit, bool confirmed);
