#pragma once
// What a unit type says about carrying units and being carried: the room a carrier offers, the room
// one element takes, which carriers may take the type and the kinds of loading it answers to.
#include <algorithm>
#include <cstdint>

#include "world/unit.h"
#include "world/unit_type.h"

// The embarkation transport: made beside an installation for a unit that embarks there, removed
// once it has set its stack down.
inline constexpr uint16_t kEmbarkationTransport = 20301;

// Type flag: the carrier's room counts per element, quartered unless the type is of branch 0.
inline constexpr uint32_t kRoomPerElement = 0x1000;

// Bit of the board mask for a placed carrier (an installation or a launcher); bit c stands for a
// carrier of category c.
inline constexpr uint8_t kPlacedCarrierClass = 0x10;

// Slots for units per element of strength (byte 13): the room a carrier offers.
inline int TransportRoomPerElement(const UnitType& type) { return type.byte13; }
// The most one carrier takes of a single kind: its room, quartered for a type that counts per
// element (unless branch 0).
inline int TransportCapacity(const UnitType& type) {
  const int room = TransportRoomPerElement(type);
  return (type.typeFlags & kRoomPerElement) != 0 && BranchOfType(type) != 0 ? room / 4 : room;
}
// The room one element of the type takes aboard a carrier.
inline uint8_t CarrySize(const UnitType& type) { return type.byte167; }
// The board mask: the carriers that may hold the type in their stacks, bit c for a carrier of
// category c, kPlacedCarrierClass for a placed one (type byte 168, data column 100).
inline uint8_t BoardMask(const UnitType& type) { return type.byte168; }
// The loading kinds the type answers to, matched against a carrier's loading mask.
inline uint8_t LoadingKinds(const UnitType& type) { return type.byte153; }

// A placed carrier of this hex kind is a launcher: its stack may hold types whose board mask has
// kPlacedCarrierClass.
inline constexpr uint8_t kLauncherHexKind = 2;

// Whether the type may sit in the carrier's stack: a placed launcher answers to kPlacedCarrierClass,
// any other carrier to the bit of its category.
inline bool BoardMaskAdmits(const UnitType& type, const CUnitList& carrier) {
  const bool placedLauncher = (carrier.rec.flags & unit_flags::kStructure) != 0 && carrier.type != nullptr &&
                              carrier.type->hexKindByte == kLauncherHexKind;
  const uint32_t bit = placedLauncher ? kPlacedCarrierClass : 1u << (carrier.rec.category & 7);
  return (BoardMask(type) & bit) != 0;
}

// The bit of the board mask that stands for the carrier: kPlacedCarrierClass for a placed carrier,
// else the bit of its type's category.
inline uint8_t CarrierBoardBit(const CUnitList& carrier) {
  if (carrier.IsStructure() || carrier.type == nullptr) return kPlacedCarrierClass;
  return static_cast<uint8_t>(1u << std::min<int>(carrier.type->category, 7));
}
