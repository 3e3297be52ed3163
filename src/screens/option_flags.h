#pragma once
// Bits of the controller's option flags (CGameInterface::optionFlags): switches that the interface's
// check boxes set and the panels show, each named by the ids that set and show it.
#include <cstdint>

namespace option_flag {
inline constexpr uint32_t kSwitch304 = 0x1;       // check box 304 sets it; 304 shows it, 305 shows while on
inline constexpr uint32_t kSwitch2350 = 0x2;      // action 2350 flips it; 2350 shows it
inline constexpr uint32_t kSwitch198 = 0x4;       // check box 198 sets it; 198 shows it, 194 shows while on
inline constexpr uint32_t kStateRefreshed = 0x8;  // the state refresh of 1748 sets it; 1748 and 1791 show it
}  // namespace option_flag
