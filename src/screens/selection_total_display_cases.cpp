/*
 * Cases 1476 to 1478 only read totals stored by the last SumSelectedUnits call, which 1751 makes,
 * so a changed selection shows old sums until then; the count and the presence test read the
 * selection directly.
 */
#include "screens/selection_total_display_cases.h"

#include <cstddef>

#include "screens/display_call.h"
#include "screens/game_interface.h"

namespace {

void SumSelection(DisplayCall& call) {
  call.KeepText();
  call.context.ui.SumSelectedUnits();
}

void SelectionCount(DisplayCall& call) {
  call.HandInteger(static_cast<int32_t>(call.context.ui.unitSelection.Selection().size()));
}

// Slot 4 holds the finished average; 2 and 3 are its running sums.
template <size_t Total>
void SelectionTotal(DisplayCall& call) {
  call.HandFloat(call.context.ui.selectionTotals[Total]);
}

void SelectionPresent(DisplayCall& call) {
  call.KeepText();
  call.visible = !call.context.ui.unitSelection.Empty();
}

constexpr CaseEntry kCases[] = {
    {1751, SumSelection},      {1475, SelectionCount},    {1476, SelectionTotal<0>},
    {1477, SelectionTotal<1>}, {1478, SelectionTotal<4>}, {1650, SelectionPresent},
};

}  // namespace

std::span<const CaseEntry> SelectionTotalDisplayCases() { return kCases; }
