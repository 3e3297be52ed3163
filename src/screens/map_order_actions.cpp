#include "screens/map_order_actions.h"

#include "screens/game_interface.h"

namespace {

// 2060: the bound number is an order kind; none (0) orders nothing.
void OrderSelectionHere(ActionContext& c) {
  if (c.boundNumber != 0) c.ui.OrderSelectionAtHex(c.boundNumber, c.ui.SelectedHex());
}

// 2061: the same to the hex under the map pointer.
void OrderSelectionToHover(ActionContext& c) {
  if (c.boundNumber != 0) c.ui.OrderSelectionAtHex(c.boundNumber, c.ui.hoveredHex);
}

constexpr BodyEntry kMapOrderBodies[] = {{2060, OrderSelectionHere}, {2061, OrderSelectionToHover}};

}  // namespace

std::span<const BodyEntry> MapOrderActions() { return kMapOrderBodies; }
