/*
 * Ties action numbers to handlers that pass the slot's list to the unit-row operations; without a
 * list each does nothing.
 */
#include "screens/listed_unit_actions.h"

#include "screens/listed_units.h"
#include "world/unit_order_bits.h"

namespace {

void RunSelectedRows(ActionContext& c) {
  if (c.slotList != nullptr) RunListedUnits(c.world, *c.slotList, false, true);
}

// The last argument has no effect here: AfterListedRows moves the selection only for selected
// rows.
void RunTickedRows(ActionContext& c) {
  if (c.slotList != nullptr) RunListedUnits(c.world, *c.slotList, true, true);
}

void SetFlag30(ActionContext& c) {
  if (c.slotList != nullptr) SetOrderMaskOfListedUnits(c.world, *c.slotList, order_word12::kFlag30, true, false, true);
}

void ClearFlag30(ActionContext& c) {
  if (c.slotList != nullptr) SetOrderMaskOfListedUnits(c.world, *c.slotList, order_word12::kFlag30, false, false, true);
}

void ClearRefitThenSetFlag30(ActionContext& c) {
  if (c.slotList == nullptr) return;
  // The selection stays put on this pass, so SetFlag30 reaches the same rows and then moves it on.
  SetOrderMaskOfListedUnits(c.world, *c.slotList, order_word12::kRefit, false, false, false);
  SetFlag30(c);
}

constexpr BodyEntry kBodies[] = {
    {620, RunSelectedRows}, {621, ClearRefitThenSetFlag30}, {622, RunSelectedRows}, {623, SetFlag30},
    {624, ClearFlag30},     {625, RunTickedRows},
};

}  // namespace

std::span<const BodyEntry> ListedUnitActions() { return kBodies; }
