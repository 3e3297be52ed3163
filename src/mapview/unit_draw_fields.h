#pragma once
// The unit, unit-type and order fields the map passes read, named for what the passes use them
// for. Fields that the simulation writes while a game runs are read whole through atomic access
// (docs/threads.md); the game-data tables are read plainly. Where a field's slot in the stored
// records was not settled by the units code, docs/mapview.md says which slot the map reads.
#include <bit>
#include <cstdint>

#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"

namespace unit_draw {

inline constexpr uint32_t kNoHoverMark = 0x20;    // unit flag: the hovered hex shows no mark for it
inline constexpr uint32_t kInTransit = 0x100000;  // unit flag: drawn in transit only on branch 2

inline uint32_t Flags(const CUnitList& unit) { return LoadUnitField(unit.rec.flags); }

// What a pass needs of a unit for its decisions, each field read whole once.
struct Snapshot {
  const UnitType* type = nullptr;
  uint16_t typeNumber = 0;
  uint8_t owner = 0, slot = 0, branch = 0;
  uint32_t flags = 0, moveFlags = 0, carrier = 0;
  RegionSet spotted{};
  // Not dead, with a type.
  bool Live() const { return (flags & unit_flags::kDead) == 0 && typeNumber != 0 && type != nullptr; }
};
inline Snapshot Read(const CUnitList& unit) {
  Snapshot s;
  s.type = LoadUnitField(unit.type);
  s.typeNumber = LoadUnitField(unit.rec.typeNumber);
  s.owner = LoadUnitField(unit.rec.owner);
  s.slot = LoadUnitField(unit.rec.positionByte);
  s.branch = LoadUnitField(unit.rec.branch);
  s.flags = LoadUnitField(unit.rec.flags);
  s.moveFlags = LoadUnitField(unit.rec.moveFlags);
  s.carrier = LoadUnitField(unit.rec.carrier);
  for (int i = 0; i < 8; ++i) s.spotted.words[i] = LoadUnitField(unit.rec.spotted.words[i]);
  return s;
}

// Under fog of war, whether another region's unit stays hidden from the local region: the local
// region has not sighted it, and neither its owner nor any region that sighted it shares sighting
// with the local region (`partners`).
inline bool HiddenByFog(const Snapshot& unit, int local, const RegionSet& partners) {
  return unit.owner != local && !unit.spotted.Has(local) && !partners.Has(unit.owner) &&
         !unit.spotted.Overlaps(partners);
}
inline bool Dead(uint32_t flags) { return (flags & unit_flags::kDead) != 0; }
inline bool Placed(uint32_t flags) { return (flags & unit_flags::kStructure) != 0; }
inline bool Hidden(uint32_t flags) { return (flags & unit_flags::kHeldBack) != 0; }
inline bool Carried(uint32_t flags) { return (flags & unit_flags::kCarried) != 0; }

inline const UnitOrders& Orders(const CUnitList& unit, bool working) {
  return working ? unit.rec.workingOrders : unit.rec.confirmedOrders;
}
// Order-block flag bit 0: the unit is held in reserve (drawn faded, no symbols).
inline bool InReserve(const UnitOrders& orders) { return (LoadOrderWord(orders, 15) & order_word15::kReserve) != 0; }
inline uint32_t OrderKind(const UnitOrders& orders) { return LoadUnitField(orders.word[0]); }
inline uint32_t FirstMaskWord(const UnitOrders& orders) { return LoadUnitField(orders.word[12]); }
inline uint8_t QueuedCount(const UnitOrders& orders) {
  return static_cast<uint8_t>(LoadUnitField(orders.word[kOrderByte43 / 4]) >> 24);
}

// The unit's picture: its own (record offset 14) when not 0, else its type's (data column 2).
inline uint16_t PictureNumber(const CUnitList& unit) {
  const uint16_t own = LoadUnitField(unit.rec.typeWord2);
  if (own != 0) return own;
  const UnitType* type = LoadUnitField(unit.type);
  return type != nullptr ? type->listingWord : 0;
}
// Where the unit stands within its hex, in map pixels from its slot (record offsets 72 and 76).
inline float OffsetX(const CUnitList& unit) { return std::bit_cast<float>(LoadUnitField(unit.rec.wordGroup72[0])); }
inline float OffsetY(const CUnitList& unit) { return std::bit_cast<float>(LoadUnitField(unit.rec.wordGroup72[1])); }
inline float Facing(const CUnitList& unit) { return LoadUnitField(unit.rec.facing); }
inline float SecondFacing(const CUnitList& unit) { return LoadUnitField(unit.rec.facingCopy); }
inline uint8_t Slot(const CUnitList& unit) { return LoadUnitField(unit.rec.positionByte); }

// Unit-type fields: the defence rating a centre unit gives its hex (offset 126), the deploy-block
// byte (offset 162) and the sighting a garrison needs to be shown to others (offset 163).
inline uint16_t DefenceRating(const UnitType& type) { return type.word126; }
inline uint8_t DeployBlock(const UnitType& type) { return type.byte162; }
inline uint8_t SightingThreshold(const UnitType& type) { return type.byte163; }

}  // namespace unit_draw
