#pragma once
// Bits of the order words that the unit state setters switch, and byte 43 of an order block (the
// high byte of word 10: a structure's level, or the number of units queued at a centre).
#include <cstdint>
#include <cstring>

#include "units/unit_record.h"

namespace order_word12 {
inline constexpr uint32_t kBit24 = 1u << 24;  // cleared together with refit
inline constexpr uint32_t kHoldValue = 1u << 25;
inline constexpr uint32_t kMask27 = 1u << 27;
inline constexpr uint32_t kHold = 1u << 29;
inline constexpr uint32_t kFlag30 = 1u << 30;
inline constexpr uint32_t kRefit = 1u << 31;
}  // namespace order_word12

namespace order_word15 {
inline constexpr uint32_t kReserve = 0x1;
inline constexpr uint32_t kUnderRepair = 0x2;
}  // namespace order_word15

inline constexpr size_t kOrderByte43 = 43;

inline uint8_t OrderByte43(const UnitOrders& orders) {
  uint8_t value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&orders) + kOrderByte43, 1);
  return value;
}
inline void SetOrderByte43Value(UnitOrders& orders, uint8_t value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&orders) + kOrderByte43, &value, 1);
}
