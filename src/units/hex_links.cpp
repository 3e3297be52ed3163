/*
 * Places, wears and removes the links of a hex, which has two slots for them. A slot is one byte
 * with the kind and two end directions, plus four flag bits; the flags exist in a working and a
 * confirmed copy, while the slot bytes and the wear countdown are shared by both. PlaceHexLink
 * extends an open link or starts a new one, and WearHexLink runs the countdown down until
 * RemoveHexLink takes the link away and frees the neighbours' ends that pointed to it. Confirmed
 * flag changes are copied to the working flags afterwards.
 */
#include "units/hex_links.h"

#include <algorithm>

#include "platform/debug_trace.h"
#include "platform/float_mode.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/world.h"

namespace {

constexpr int kSlotCount = 2;
constexpr uint32_t kTerrainFlagWater = 0x1;  // the first flag column of the terrain record
// Read through EndDirection, both fresh values give 6 at either end, which is none of the
// directions 0 to 5.
constexpr uint8_t kFreshSlotSecondKind = 246;
constexpr uint8_t kFreshSlotFirstKind = 182;

// Slot 0 has the low four bits of the flag byte and slot 1 the high four: flags 0x50 give 5 for
// slot 1 and 0 for slot 0.
uint8_t Nibble(uint8_t flags, int slot) { return static_cast<uint8_t>(flags >> (4 * slot) & 0xF); }
uint8_t InSlot(uint8_t bits, int slot) { return static_cast<uint8_t>(bits << (4 * slot)); }
uint8_t EndPresentBit(int end) { return end == 0 ? hex_link_bits::kEndAPresent : hex_link_bits::kEndBPresent; }
// End 0 lies in bits 0 to 2 and end 1 in bits 3 to 5, so directions 4 and 2 are stored as 2 * 8 +
// 4 = 20, with the kind bit above them.
int EndDirection(uint8_t slotByte, int end) { return slotByte >> (3 * end) & 7; }
int SlotKind(uint8_t slotByte) {
  return (slotByte & hex_link_bits::kSecondKind) != 0 ? kLinkKindSecond : kLinkKindFirst;
}
bool HasLink(const HexCell& hex, bool confirmed, int slot) {
  return (Nibble(hex.LoadLinkFlags(confirmed), slot) & hex_link_bits::kEndsPresent) != 0;
}
bool AnyConfirmedLink(const HexCell& hex) {
  const uint8_t ends = InSlot(hex_link_bits::kEndsPresent, 0) | InSlot(hex_link_bits::kEndsPresent, 1);
  return (hex.LoadLinkFlags(true) & ends) != 0;
}
// After a confirmed change the working flags follow the confirmed ones.
void Resync(HexCell& hex, bool confirmed) {
  // The whole byte is copied, so a confirmed change in one slot also sets the other slot's working
  // flags to their confirmed state.
  if (confirmed) hex.StoreLinkFlags(false, hex.LoadLinkFlags(true));
}

const TerrainType* TerrainOf(const CWorld& world, const HexCell& hex) {
  const size_t index = hex.TerrainIndex();
  return index < world.terrainTypes.size() ? &world.terrainTypes[index] : nullptr;
}
bool IsWaterHex(const CWorld& world, const HexCell& hex) {
  const TerrainType* terrain = TerrainOf(world, hex);
  return terrain != nullptr && (terrain->terrainFlags & kTerrainFlagWater) != 0;
}
// A hex that can hold a link's site by itself: a first terrain value other than 0, or a city.
bool IsSiteHex(const CWorld& world, const HexCell& hex) {
  const TerrainType* terrain = TerrainOf(world, hex);
  return (terrain != nullptr && terrain->values12[0] != 0) || (hex.LoadCellFlags() & hex_cell_flags::kCity) != 0;
}

// A new link on water needs a neighbour that already holds a link of the kind and a neighbour
// that is a site.
bool WaterLinkHasSupport(CWorld& world, uint32_t cell, bool confirmed, int kind) {
  const uint32_t position = CellPosition(world.map, cell);
  bool linkedNeighbour = false;
  bool siteNeighbour = false;
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    HexCell* neighbour = world.map.CellAt(world.map.Neighbour(position, direction));
    if (neighbour == nullptr) continue;
    for (int slot = 0; slot < kSlotCount; ++slot)
      if (HasLink(*neighbour, confirmed, slot) && SlotKind(neighbour->LoadLinkSlot(slot)) == kind)
        linkedNeighbour = true;
    if (IsSiteHex(world, *neighbour)) siteNeighbour = true;
  }
  // One neighbour may meet both conditions, and links are looked up in the same copy that is being
  // placed.
  return linkedNeighbour && siteNeighbour;
}

bool HasLiveCentre(CWorld& world, uint32_t cell, bool confirmed) {
  bool found = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || !unit.IsStructure() || unit.rec.positionByte != kHexCentrePosition) return true;
    // A held-back structure counts for the working copy but not for the confirmed one.
    if (confirmed && unit.IsHeldBack()) return true;
    found = true;
    return false;
  });
  return found;
}

bool ValidSlot(int slot) { return slot == 0 || slot == 1; }
bool ValidKind(int kind) { return kind == kLinkKindFirst || kind == kLinkKindSecond; }

void ClearSlot(HexCell& hex, int slot) {
  hex.StoreLinkSlot(slot, 0);
  for (bool confirmed : {false, true}) hex.ClearLinkFlagBits(confirmed, InSlot(hex_link_bits::kEndsPresent, slot));
  // The countdown belongs to the hex, so it is reset only when neither slot has a confirmed link
  // left. Until then this slot loses just its end bits; its closed and construction bits stay.
  if (!AnyConfirmedLink(hex)) {
    hex.StoreLinkFlags(false, 0);
    hex.StoreLinkFlags(true, 0);
    hex.StoreLinkCountdown(0);
  }
}

}  // namespace

// Besides the owner, the owner's parent region may build on the hex. This does not work the other
// way round, and a parent of 0 grants nothing.
bool RegionMayBuildOnHex(CWorld& world, const HexCell& hex, int region) {
  const int owner = hex.LoadOwner();
  if (world.mapEditing || owner == 0 || owner == region) return true;
  const CRegion* holder = world.PlayerRegion(owner);
  const CRegion* builder = world.PlayerRegion(region);
  return holder != nullptr && builder != nullptr && holder->parentRegion != 0 &&
         holder->parentRegion == builder->regionId;
}

int PlaceHexLink(CWorld& world, uint32_t cell, bool confirmed, uint32_t id, int region, int kind, int direction,
                 bool checkOnly, bool complete) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !ValidKind(kind) || direction < 0 || direction >= kDirectionCount) {
    DebugTrace("link of kind %d toward %d on cell %u refused: no such %s\n", kind, direction, cell,
               hex == nullptr ? "hex" : !ValidKind(kind) ? "kind" : "direction");
    return 0;
  }
  if (!RegionMayBuildOnHex(world, *hex, region)) return 0;

  const uint8_t flags = hex->LoadLinkFlags(confirmed);
  auto openLinkOfKind = [&](int slot) {
    const uint8_t nibble = Nibble(flags, slot);
    return (nibble & hex_link_bits::kEndsPresent) != 0 && (nibble & hex_link_bits::kClosed) == 0 &&
           SlotKind(hex->LoadLinkSlot(slot)) == kind;
  };
  // Both slots are searched for the direction before either is extended; otherwise one link could
  // gain an end that the other link of the kind already has.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!openLinkOfKind(slot)) continue;
    for (int end = 0; end < 2; ++end)
      if ((Nibble(flags, slot) & EndPresentBit(end)) != 0 && EndDirection(hex->LoadLinkSlot(slot), end) == direction)
        return 0;  // this end is already laid
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!openLinkOfKind(slot)) continue;
    for (int end = 0; end < 2; ++end) {
      const bool present = (Nibble(flags, slot) & EndPresentBit(end)) != 0;
      // An end is free when its present bit is clear, or when it is present but points nowhere, as
      // RemoveHexLink leaves it on a neighbour.
      if (present && EndDirection(hex->LoadLinkSlot(slot), end) != kNoDirection) continue;
      // Passing the copy as the force argument lets a confirmed placement write over an end whose
      // present bit is already set.
      if (!checkOnly) SetHexLinkEnd(world, cell, confirmed, slot, end, direction, confirmed);
      return 1;
    }
  }

  int slot = -1;
  for (int candidate : {1, 0}) {
    // A working link needs a slot free in both copies, because writing the shared slot byte would
    // otherwise change a confirmed link.
    if (HasLink(*hex, confirmed, candidate) || (!confirmed && HasLink(*hex, true, candidate))) continue;
    slot = candidate;
    break;
  }
  if (slot < 0) return 0;
  if (IsWaterHex(world, *hex) && !WaterLinkHasSupport(world, cell, confirmed, kind)) {
    Resync(*hex, confirmed);
    return 0;
  }
  if (checkOnly) return 1;

  StartHexLink(world, cell, confirmed, slot, kind);
  const uint8_t endA = InSlot(hex_link_bits::kEndAPresent, slot);
  // A new link gets its direction at end 0, in the low three bits: the fresh byte 182 with
  // direction 4 becomes 176 + 4 = 180.
  if ((hex->LoadLinkFlags(true) & endA) == 0 && (confirmed || (hex->LoadLinkFlags(false) & endA) == 0)) {
    const uint8_t slotByte = hex->LoadLinkSlot(slot);
    hex->StoreLinkSlot(slot, static_cast<uint8_t>((slotByte & ~7) | direction));
    hex->SetLinkFlagBits(confirmed, endA);
  }
  if (!IsSiteHex(world, *hex) && !world.mapEditing) {
    // Under the units lock: the centre test reads unit records that the other pass may be writing.
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    // The lock is held over both the test and the placing, so the answer still stands when the
    // junction is placed. The junction goes to the hex's owner, not to the region that builds.
    if (!HasLiveCentre(world, cell, confirmed))
      PlaceNewUnit(world, cell, confirmed, id, hex->LoadOwner(), kJunctionUnitType, 1.0f, false, complete,
                   kHexCentrePosition);
  }
  // StartHexLink has just set the construction bit, so a complete link must clear it here, before
  // the final copy to the working flags. Only the confirmed placement fills the countdown, and
  // this renews it for a link in the other slot too.
  if (complete) {
    hex->ClearLinkFlagBits(confirmed, InSlot(hex_link_bits::kUnderConstruction, slot));
    if (confirmed) hex->StoreLinkCountdown(kLinkCountdownFull);
  }
  Resync(*hex, confirmed);
  return 1;
}

void SetHexLinkEnd(CWorld& world, uint32_t cell, bool confirmed, int slot, int end, int direction, bool force) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !ValidSlot(slot) || (end != 0 && end != 1) || direction < 0 || direction > kNoDirection)
    return;
  const uint8_t present = InSlot(EndPresentBit(end), slot);
  // Without force, an end present in the confirmed copy or in the one being changed stays as it
  // is.
  if (!force && ((hex->LoadLinkFlags(true) & present) != 0 || (hex->LoadLinkFlags(confirmed) & present) != 0))
    return;
  const int shift = 3 * end;
  const uint8_t slotByte = hex->LoadLinkSlot(slot);
  // Only the three bits of this end change: byte 182 with direction 2 at end 1 becomes 134 + 16 =
  // 150.
  hex->StoreLinkSlot(slot, static_cast<uint8_t>((slotByte & ~(7 << shift)) | direction << shift));
  hex->SetLinkFlagBits(confirmed, present);
  Resync(*hex, confirmed);
}

void StartHexLink(CWorld& world, uint32_t cell, bool confirmed, int slot, int kind) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !ValidSlot(slot) || !ValidKind(kind)) return;
  // A confirmed start may take over a slot that only the working copy uses. No end bit is set
  // here, so the slot does not count as a link until an end is written.
  if (HasLink(*hex, true, slot) || (!confirmed && HasLink(*hex, false, slot))) return;
  hex->StoreLinkSlot(slot, kind == kLinkKindSecond ? kFreshSlotSecondKind : kFreshSlotFirstKind);
  hex->ClearLinkFlagBits(confirmed, InSlot(hex_link_bits::kClosed, slot));
  hex->SetLinkFlagBits(confirmed, InSlot(hex_link_bits::kUnderConstruction, slot));
  Resync(*hex, confirmed);
}

void ClearHexLink(CWorld& world, uint32_t cell, int slot) {
  HexCell* hex = world.map.Cell(cell);
  // Neighbours keep their ends toward this hex; RemoveHexLink is the one that frees them.
  if (hex != nullptr && ValidSlot(slot)) ClearSlot(*hex, slot);
}

void SetHexLinkPending(CWorld& world, uint32_t cell, bool confirmed, int slot, bool on) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !ValidSlot(slot)) return;
  const uint8_t bit = InSlot(hex_link_bits::kUnderConstruction, slot);
  if (on) {
    hex->SetLinkFlagBits(confirmed, bit);
  } else {
    hex->ClearLinkFlagBits(confirmed, bit);
  }
  Resync(*hex, confirmed);
}

// Wear grows with coverage in both forms. Coverage 125 gives about 0.333 + 0.667 = 1 in the first;
// in the second, with level 120 and the second region owning the hex, it gives (1 + 0.5 + 1) / 3,
// about 0.83.
float HexWearRate(const HexCell& hex) {
  if ((hex.LoadOccupancy() & hex_occupancy::kSecondWearForm) == 0)
    return static_cast<float>(hex.coverage) * 0.0026666666f + 0.6666666f;
  const float level =
      hex.secondRegion == hex.LoadOwner() ? std::min(static_cast<float>(hex.level) / 240.0f, 1.0f) : 0.0f;
  return (static_cast<float>(hex.coverage) * 0.008f + level + 1.0f) * 0.33333334f;
}

void WearHexLink(CWorld& world, uint32_t cell, int slot) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !ValidSlot(slot) || !HasLink(*hex, true, slot)) return;
  // The link kind doubles as an index into the unit types, whose base value sets how durable the
  // link is.
  const size_t kind = static_cast<size_t>(SlotKind(hex->LoadLinkSlot(slot)));
  const float divisor = kind < world.unitTypes.size() ? world.unitTypes[kind].baseValue : 0.0f;
  // A kind without a base value would wear by an infinite step: its data is broken, the link stays.
  if (!(divisor > 0.0f)) {
    DebugTrace("link kind %zu has no base value: no wear\n", kind);
    return;
  }
  const float rate = HexWearRate(*hex);
  // The product is negative for a positive rate and is rounded to nearest, so each call takes at
  // least 1. Rate 1 and base value 1200 give -2, hence a step of 3.
  const float wear = rate / divisor * 10.0f * -240.0f;
  const int32_t nearest = platform::TruncateToInt32(wear < 0.0f ? wear - 0.5f : wear + 0.5f);
  // The subtraction is done in 64 bits because 1 minus the lowest 32-bit value would overflow.
  const int64_t step = 1 - static_cast<int64_t>(nearest);
  const uint8_t countdown = hex->LoadLinkCountdown();
  // The step is capped at what is left, so the byte stops at 0 instead of wrapping round: 2 left
  // with a step of 3 gives 0, and the link goes.
  const uint8_t left = static_cast<uint8_t>(countdown - std::min<int64_t>(countdown, step));
  hex->StoreLinkCountdown(left);
  if (left == 0) RemoveHexLink(world, cell, slot);
}

void RemoveHexLink(CWorld& world, uint32_t cell, int slot) {
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || !ValidSlot(slot) || !AnyConfirmedLink(*hex)) return;
  const uint32_t position = CellPosition(world.map, cell);
  const uint8_t nibble = Nibble(hex->LoadLinkFlags(true), slot);
  const uint8_t slotByte = hex->LoadLinkSlot(slot);
  for (int end = 0; end < 2; ++end) {
    const int direction = EndDirection(slotByte, end);
    // An absent end or one that points nowhere has no neighbour to update.
    if ((nibble & EndPresentBit(end)) == 0 || direction >= kNoDirection) continue;
    HexCell* neighbour = world.map.CellAt(world.map.Neighbour(position, direction));
    if (neighbour == nullptr) continue;
    const int back = OppositeDirection(direction);
    for (int other : {1, 0}) {
      if (!HasLink(*neighbour, true, other)) continue;
      const uint8_t otherFlags = Nibble(neighbour->LoadLinkFlags(true), other);
      uint8_t otherByte = neighbour->LoadLinkSlot(other);
      // Stays true only if no present end of the neighbour's link still points somewhere. With
      // ends 4 and 1 and back direction 4, end 1 keeps the link alive; with end 4 alone, the slot
      // is cleared.
      bool allOpen = true;
      for (int otherEnd = 0; otherEnd < 2; ++otherEnd) {
        if ((otherFlags & EndPresentBit(otherEnd)) == 0) continue;
        const int shift = 3 * otherEnd;
        if (EndDirection(otherByte, otherEnd) == back)
          otherByte = static_cast<uint8_t>((otherByte & ~(7 << shift)) | kNoDirection << shift);
        if (EndDirection(otherByte, otherEnd) != kNoDirection) allOpen = false;
      }
      // The freed end keeps its present bit and loses only its direction, so PlaceHexLink can use
      // it again.
      neighbour->StoreLinkSlot(other, otherByte);
      Resync(*neighbour, true);
      if (allOpen) ClearSlot(*neighbour, other);
    }
  }
  // The hex's own slot goes last, after the neighbours have been updated from the directions read
  // above.
  ClearSlot(*hex, slot);
}
