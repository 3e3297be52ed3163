#include "units/unit_order_setters.h"

#include <algorithm>
#include <limits>

#include "units/unit.h"
#include "units/unit_order_bits.h"

void CountOrderChange(CUnitList& unit, bool confirmed) {
  int16_t& counter = unit.rec.outstandingChanges;
  if (!confirmed) {
    if (counter < std::numeric_limits<int16_t>::max()) ++counter;
    return;
  }
  if (counter > 0) --counter;
  if (counter <= 0) {
    counter = 0;
    unit.rec.workingOrders = unit.rec.confirmedOrders;
  }
}

void CancelOrders(CUnitList& unit, bool confirmed) { CountOrderChange(unit, confirmed); }
void AddOrderFlags(CUnitList& unit, bool confirmed, uint32_t, uint32_t) { CountOrderChange(unit, confirmed); }
void SetOrderMask12(CUnitList& unit, bool confirmed, uint32_t bits, bool set) {
  uint32_t& word = (confirmed ? unit.rec.confirmedOrders : unit.rec.workingOrders).word[12];
  word = set ? word | bits : word & ~bits;
  CountOrderChange(unit, confirmed);
}
void SetDestinationHex(CUnitList& unit, bool confirmed, uint32_t) { CountOrderChange(unit, confirmed); }
void ConfirmSpeed(CUnitList& unit, bool confirmed) { CountOrderChange(unit, confirmed); }
void SetOrderTargetHex(CUnitList& unit, bool confirmed, uint32_t) { CountOrderChange(unit, confirmed); }
void SetOrderTargetUnit(CUnitList& unit, bool confirmed, CUnitList*) { CountOrderChange(unit, confirmed); }
void SetSecondaryTargetUnit(CUnitList& unit, bool confirmed, CUnitList*) { CountOrderChange(unit, confirmed); }
void CancelDestination(CUnitList& unit, bool confirmed, int) { CountOrderChange(unit, confirmed); }
void CancelTargetOrder(CUnitList& unit, bool confirmed) { CountOrderChange(unit, confirmed); }
void SetOrderValue15(CUnitList& unit, bool confirmed, uint32_t) { CountOrderChange(unit, confirmed); }
void SetOrderMask13(CUnitList& unit, bool confirmed, uint32_t, bool) { CountOrderChange(unit, confirmed); }
void SetOrderWord13(CUnitList& unit, bool confirmed, uint32_t) { CountOrderChange(unit, confirmed); }
void SetOrderSetting(CUnitList& unit, bool confirmed, int, int) { CountOrderChange(unit, confirmed); }
void SetOrderByte43(CUnitList& unit, bool confirmed, int) { CountOrderChange(unit, confirmed); }
void AddOrderByte43(CUnitList& unit, bool confirmed, int delta) {
  UnitOrders& orders = confirmed ? unit.rec.confirmedOrders : unit.rec.workingOrders;
  SetOrderByte43Value(orders, static_cast<uint8_t>(std::clamp(OrderByte43(orders) + delta, 0, 255)));
  CountOrderChange(unit, confirmed);
}
void SetOrderType(CUnitList& unit, bool confirmed, uint32_t) { CountOrderChange(unit, confirmed); }
void SetOrderSettings(CUnitList& unit, bool confirmed, uint32_t) { CountOrderChange(unit, confirmed); }
void IssueMoveOrder(CUnitList& unit, bool confirmed, uint32_t, CUnitList*, uint8_t, uint8_t, uint32_t) {
  CountOrderChange(unit, confirmed);
}
void SetOrderByte3(CUnitList& unit, bool confirmed, int) { CountOrderChange(unit, confirmed); }
void SetIntensity(CUnitList& unit, bool confirmed, int) { CountOrderChange(unit, confirmed); }
void ChooseAutomaticOrders(CUnitList&, bool) {}
