/*
 * Gathers the candidate aircraft in one pass over the units, then boards them one by one. For
 * each, a carrier is sought on its hex by type and remaining room, and boarding links the aircraft
 * into that carrier's stack, so the next room check works on the lengthened stack.
 */
#include "units/starting_air_wings.h"

#include <cmath>
#include <optional>
#include <vector>

#include "units/hex_entry.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_stack.h"
#include "units/unit_stack_values.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kAirCategory = 1;
constexpr uint32_t kMissionMode = 0x2000;  // order word 13: the pool flies missions

// Asked of carriers as well as aircraft, so a unit already riding on another takes none aboard.
bool StandsFree(const CUnitList& unit) {
  return unit.IsLive() && unit.type != nullptr && !InReserve(unit.rec) && unit.rec.carrier == 0 && unit.Position() != 0;
}

// The room the carrier has left for elements of the aircraft's type, against what they take.
bool HasRoomFor(CWorld& world, const CUnitList& carrier, const CUnitList& aircraft) {
  const float room = static_cast<float>(TransportRoomPerElement(*carrier.type)) * carrier.rec.strength;
  // Strength is rounded to whole elements: 3.6 at a carry size of 2 needs 8, which a carrier with
  // room 10 and load 3 refuses.
  const float need = static_cast<float>(CarrySize(*aircraft.type)) * std::round(aircraft.rec.strength);
  return room > 0.0f && StackCarryLoad(world, carrier) + need <= room;
}

CUnitList* CarrierFor(CWorld& world, CUnitList& aircraft, uint32_t cell) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& other) {
    if (&other != &aircraft && other.rec.owner == aircraft.rec.owner && StandsFree(other) &&
        BoardMaskAdmits(*aircraft.type, other) && HasRoomFor(world, other, aircraft))
      found = &other;
    return found == nullptr;
  });
  return found;
}

void GoAboard(CWorld& world, CUnitList& aircraft, CUnitList& carrier) {
  LeaveHex(world, aircraft);
  CUnitList* last = &carrier;
  // Ends on the stack's last member, or stays on the carrier if there is none, so existing links
  // are kept.
  for (CUnitList* member : StackMembers(world, carrier)) last = member;
  UnitRecord& rec = aircraft.rec;
  rec.carrier = carrier.rec.storedIdentity;
  // Cleared because the aircraft becomes the chain's new end.
  rec.stackNext = 0;
  last->rec.stackNext = rec.storedIdentity;
  rec.flags |= unit_flags::kCarried;
  SetOrderBits(rec.confirmedOrders, order_word::kWord13, kMissionMode);
  SetOrderBits(rec.workingOrders, order_word::kWord13, kMissionMode);
}

}  // namespace

int BoardStartingAirWings(CWorld& world) {
  std::vector<CUnitList*> aircraft;
  world.ForEachUnit([&](CUnitList& unit) {
    if (StandsFree(unit) && !unit.IsStructure() && unit.rec.category == kAirCategory && BoardMask(*unit.type) != 0)
      aircraft.push_back(&unit);
    return true;
  });
  int boarded = 0;
  for (CUnitList* unit : aircraft) {
    const std::optional<uint32_t> cell = world.map.CellIndexOf(unit->Position());
    // An aircraft without a map cell or a fitting carrier stays as it is and is not counted.
    if (!cell) continue;
    CUnitList* carrier = CarrierFor(world, *unit, *cell);
    if (carrier == nullptr) continue;
    GoAboard(world, *unit, *carrier);
    ++boarded;
  }
  return boarded;
}
