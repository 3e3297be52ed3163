#pragma once
// The results of testing one item list of an agreed deal (CRegion::CarryOutDealItems), as the news of
// a failed deal names them.
#include <cstdint>

namespace deal_failure {
inline constexpr int32_t kPassed = -1;
inline constexpr int32_t kNoPartner = 0;          // the partner names no region
inline constexpr int32_t kTreatyAlreadyHeld = 1;  // a treaty byte asks for the state it already has
inline constexpr int32_t kMoney = 2;              // not enough money, or a money loan missing or closed
inline constexpr int32_t kGoods = 3;              // not enough of a product, or a goods loan missing or closed
inline constexpr int32_t kTechnology = 4;         // a technology the giver does not know
inline constexpr int32_t kUnitType = 5;           // a unit type the giver cannot build
inline constexpr int32_t kUnit = 6;               // a unit that cannot be handed over
inline constexpr int32_t kTerritory = 8;          // a hex that belongs to neither region
}  // namespace deal_failure

// Bits of word 15 of a unit's order block that decide whether a deal may hand the unit over.
namespace deal_unit_orders {
inline constexpr uint32_t kInReserve = 0x1;
inline constexpr uint32_t kReserveCommitted = 0x2;  // a reserve entry already promised to a deployment
}  // namespace deal_unit_orders

inline constexpr int kDealProducts = 11;  // products 0..10

// How a region would take an offer (CRegion::EvaluateDealAcceptance).
namespace deal_answer {
inline constexpr int kObjects = 0;  // it objects, or would have to pay
inline constexpr int kUndecided = 1;
inline constexpr int kAccepts = 2;
}  // namespace deal_answer

// A unit-type index of an item list: its low 24 bits, sign-extended.
constexpr int32_t DealUnitTypeIndex(int32_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) << 8) >> 8;
}
