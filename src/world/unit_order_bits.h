#pragma once
// Bits of the order words that the unit state setters switch, and byte 43 of an order block (the
// high byte of word 10: a structure's level, or the number of units queued at a centre).
#include <cstdint>

#include "world/unit_record.h"

// Word numbers of an order block.
namespace order_word {
inline constexpr int kByte3Word = 0;
inline constexpr int kExtraFlags = 1;
inline constexpr int kOrderType = 2;
inline constexpr int kDestination = 3;
inline constexpr int kBaseHex = 4;
inline constexpr int kTargetHex = 5;
inline constexpr int kSecondHex = 6;
inline constexpr int kTargetUnit = 7;  // a unit handle (its id), 0 = none
inline constexpr int kSecondUnit = 8;  // a unit handle (its id), 0 = none
inline constexpr int kIntensityWord = 10;
inline constexpr int kKinds = 11;
inline constexpr int kMask = 12;
inline constexpr int kWord13 = 13;
inline constexpr int kSettings = 14;
inline constexpr int kDeployment = 15;
}  // namespace order_word

namespace order_word1 {
inline constexpr uint32_t kForcedBoarding = 0x80000000u;  // board past the position and room tests
}  // namespace order_word1

namespace order_word11 {
inline constexpr uint32_t kTargetKinds = 0xFF00;
inline constexpr uint32_t kTargets = 0x2FF00;
inline constexpr uint32_t kGoToDestination = 0x800000;  // the unit makes for its destination hex
inline constexpr uint32_t kDestinationKinds = 0x840000;
inline constexpr uint32_t kMovementKinds = 0xFF0000;
inline constexpr uint32_t kPatrol = 0x100000;
inline constexpr uint32_t kSecondUnit = 0x80000;
inline constexpr uint32_t kMeetAtBase = 0x10000000;
inline constexpr uint32_t kSecondHex = 0x4000018;
inline constexpr uint32_t kMeeting = 0x40000;
inline constexpr uint32_t kGoalNotReached = 1u << 30;
inline constexpr uint32_t kCarrierBranch1 = 16;
inline constexpr uint32_t kCarrierBranch2 = 8;
// The computer's mark on an order it gives a unit in the reserve: the unit deploys once fully
// supplied and then carries the order out.
inline constexpr uint32_t kDeployOnReady = 0x2000000;
}  // namespace order_word11

namespace order_word12 {
inline constexpr uint32_t kSubState = 0xFF;
inline constexpr uint32_t kResupply = 0x10;
inline constexpr uint32_t kBit24 = 1u << 24;  // cleared together with refit
inline constexpr uint32_t kHoldValue = 1u << 25;
inline constexpr uint32_t kDeployWhenReady = 1u << 26;  // deploy once finished
inline constexpr uint32_t kMask27 = 1u << 27;
inline constexpr uint32_t kHold = 1u << 29;
inline constexpr uint32_t kFlag30 = 1u << 30;
inline constexpr uint32_t kRefit = 1u << 31;
}  // namespace order_word12

namespace order_word15 {
inline constexpr uint32_t kReserve = 0x1;      // not on the map
inline constexpr uint32_t kUnderRepair = 0x2;  // deployment pending
}  // namespace order_word15

inline constexpr size_t kOrderByte3 = 3;
inline constexpr size_t kOrderByte42 = 42;  // intensity percent
inline constexpr size_t kOrderByte43 = 43;
inline constexpr int kSpeedSetting = 0;
inline constexpr int kStanceSetting = 6;

// Byte n of a block is byte n % 4 of word n / 4 (the stored layout is little-endian); it is read and
// written through its word, whole (unit_record.h).
inline uint8_t OrderByte(const UnitOrders& orders, size_t byte) {
  return static_cast<uint8_t>(LoadOrderWord(orders, static_cast<int>(byte / 4)) >> (8 * (byte % 4)));
}
inline void SetOrderByteValue(UnitOrders& orders, size_t byte, uint8_t value) {
  const uint32_t shift = 8 * (byte % 4);
  StoreOrderField(orders, static_cast<int>(byte / 4), 0xFFu << shift, static_cast<uint32_t>(value) << shift);
}
// Setting `index` (0..15) of a settings word: bits 2 index and 2 index + 1.
inline uint32_t SettingOf(uint32_t settings, int index) { return (settings >> (2 * index)) & 0x3; }
inline uint32_t OrderSetting(const UnitOrders& orders, int index) {
  return SettingOf(LoadOrderWord(orders, order_word::kSettings), index);
}
inline void SetOrderSettingValue(UnitOrders& orders, int index, uint32_t value) {
  StoreOrderField(orders, order_word::kSettings, 0x3u << (2 * index), value << (2 * index));
}

inline uint8_t OrderByte43(const UnitOrders& orders) { return OrderByte(orders, kOrderByte43); }
inline void SetOrderByte43Value(UnitOrders& orders, uint8_t value) { SetOrderByteValue(orders, kOrderByte43, value); }
