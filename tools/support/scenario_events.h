#pragma once
// Event definitions of the sample scenario: every event id the regions' rules raise, each switched
// on with an importance, a delivery kind, the kinds of its parameters and English texts whose "%s"
// places take the parameters in order.
#include <cstdint>
#include <span>

class CWorld;

namespace scenario {

void FillEvents(CWorld& world);

// The ids FillEvents defines, ascending.
std::span<const uint16_t> EventIds();

}  // namespace scenario
