/*
 * Turns a unit's arrival on a hex into marks on the local sight grid. SpotOnHexEntry rearms the
 * threat clock, then has ReachOfSensor compute a radius and power for each sensor of the type, and
 * RaiseSightGrid writes the values of SensorValueAt into world.fogOfWarHexes. SightGridKept has to
 * hold before the grid is touched, since the writes index it by map cell. Marks are only raised
 * here, so overlapping sensors leave the strongest value.
 */
#include "units/unit_sight.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "platform/float_mode.h"
#include "units/range_curve.h"
#include "units/unit_numbers.h"
#include "world/hex_distance.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/spotting_row.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kOnMission = 0x8000;    // order word 11
constexpr uint32_t kTurned = 0x100;        // unit flag: turned or moved in its last turn
constexpr uint32_t kOnCarrier = 0x100000;  // unit flag: based
constexpr uint32_t kAlert = 0x40;          // unit flag: its sensors work at a higher power
constexpr uint32_t kHighGround = 0x10;     // terrain byte
constexpr int kAlertPower = 60;
constexpr float kCurveStep = 0.005f;
constexpr float kCurveLimit = 200.0f;
constexpr float kHighGroundReach = 1.5f;
constexpr int kFaintestMark = 10;  // sensor values up to this leave no mark
constexpr uint16_t kHalfDay = 720;
// Half-days between two paintings of a unit's threat, by type class 0..21.
constexpr std::array<uint8_t, 22> kThreatHalfDays = {3, 1, 3, 3, 6, 6, 6, 1, 1, 2, 2, 2, 3, 1, 6, 3, 3, 2, 2, 1, 6, 1};

// Game values become whole hexes and sight levels rounded half up (all of them are not negative).
int RoundHalfUp(float value) { return platform::TruncateToInt32(static_cast<double>(value) + 0.5); }

}  // namespace

// Class 4, for example, gets 6 x 720 = 4320 ticks, the largest value in the table and well within
// 16 bits. A class beyond the table keeps the countdown it has.
void RearmThreatClock(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (rec.typeClass < kThreatHalfDays.size())
    StoreUnitField(rec.threatCountdown, static_cast<uint16_t>(kHalfDay * kThreatHalfDays[rec.typeClass]));
}

bool LocalPlayerSeesThrough(const CWorld& world, const CUnitList& unit) {
  const CRegion* local = world.localRegion;
  return local != nullptr &&
         (unit.rec.owner == local->regionNumber || local->confirmed.sharingSet30.LoadShared().Has(unit.rec.owner));
}

// The size comparison guards the indexing in RaiseSightGrid, which computes row x width + column
// without checking it against the grid's size.
bool SightGridKept(const CWorld& world) {
  return (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0 &&
         world.fogOfWarHexes.size() == world.map.CellCount();
}

void RaiseSightGrid(CWorld& world, const CUnitList& unit, const SensorReach& reach) {
  const HexMap& map = world.map;
  const uint32_t centre = unit.Position();
  const int column = HexColumn(centre);
  const int row = HexRow(centre);
  const int width = static_cast<int>(map.Width());
  const int height = static_cast<int>(map.Height());
  // Scans the square of side 2R + 1 around the unit and lets the step distance cut it down to the
  // hexes really in reach.
  for (int dy = -reach.radius; dy <= reach.radius; ++dy) {
    const int y = row + dy;
    if (y < 0 || y >= height) continue;
    for (int dx = -reach.radius; dx <= reach.radius; ++dx) {
      int x = column + dx;
      // The second modulo brings negative columns back onto the map: with width 100, column -3
      // becomes 97. Rows never wrap. A column met twice on a narrow map gets the same value again,
      // which changes nothing.
      if (map.Wraps()) x = (x % width + width) % width;
      if (x < 0 || x >= width) continue;
      const uint32_t hex = PackHexPosition(x, y);
      if (hex == kNoPosition) continue;
      const uint32_t distance = HexStepDistance(map, centre, hex);
      if (distance >= static_cast<uint32_t>(reach.radius)) continue;
      const int value = SensorValueAt(reach, static_cast<int>(distance));
      if (value <= kFaintestMark) continue;
      std::atomic_ref<uint8_t> level(world.fogOfWarHexes[static_cast<size_t>(y) * width + x]);
      // Capped before the cast, since a power above 255 would otherwise wrap to a low level.
      const uint8_t raised = static_cast<uint8_t>(std::min(value, 255));
      if (level.load(std::memory_order_relaxed) < raised) level.store(raised, std::memory_order_relaxed);
    }
  }
}

bool IsIdleAircraft(const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  // The orders are read from the confirmed block, so a mission that stands only in the working
  // orders doesn't count yet.
  if (rec.category != 1 || (rec.confirmedOrders.word[w::kKinds] & kOnMission) != 0 || (rec.flags & kTurned) != 0)
    return false;
  const bool circlingInFlight =
      unit.type != nullptr && unit.type->group == kCirclingGroup && (rec.flags & kOnCarrier) == 0;
  return !circlingInFlight;
}

// The steps run in a fixed order: range to hexes, loss for movement, loss for strength, one hex
// added, then high ground. For example, a curve range of 100 on hexes of 20 gives 5 + 1 = 6; a
// ground unit under way at setting 2 keeps 7 x 6 / 10 = 4, so the radius is 5, and high ground
// makes it 7.5, rounded to 8.
SensorReach ReachOfSensor(const CWorld& world, const CUnitList& unit, const SpottingRow& sensor) {
  const UnitRecord& rec = unit.rec;
  const float range = OnRangeCurve(world, sensor.range, kCurveStep, kCurveLimit);
  // A map without a hex size counts 1, which avoids a division by zero.
  const uint32_t hexSize = std::max<uint32_t>(world.header.hexSize, 1);
  int hexes = RoundHalfUp(range / static_cast<float>(hexSize)) + 1;
  const UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & order_word11::kGoToDestination) != 0) {
    // Under way its sensors reach less, the faster it goes.
    const int speed = static_cast<int>(orders.word[w::kSettings] & 0x3);
    // Aircraft lose nothing at settings 0 and 1, then keep 4/5 and 3/5. Other units keep from 9/10
    // at setting 0 down to 6/10 at setting 3. The integer division rounds down, hence the floor of
    // 1 afterwards.
    if (rec.category == 1) {
      if (speed >= 2) hexes = (6 - speed) * hexes / 5;
    } else {
      hexes = (9 - speed) * hexes / 10;
    }
    hexes = std::max(hexes, 1);
  }
  if (unit.type != nullptr && (unit.type->typeFlags & unit_type_flags::kFixedScale) != 0 && rec.strength < 1.0f)
    hexes = std::max(RoundHalfUp(static_cast<float>(hexes) * rec.strength), 1);
  SensorReach reach;
  // The value is 0 at the radius itself, so one more hex lets the last hex of the reach still have
  // a share of the power.
  reach.radius = hexes + 1;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (rec.category == 0 && cell && (world.map.Cell(*cell)->LoadTerrain() & kHighGround) != 0)
    reach.radius = RoundHalfUp(static_cast<float>(reach.radius) * kHighGroundReach);
  reach.power = sensor.value + ((rec.flags & kAlert) != 0 ? kAlertPower : 0);
  return reach;
}

int SensorValueAt(const SensorReach& reach, int distance) {
  // Also keeps a radius of 0 out of the division below.
  if (reach.radius <= 0 || distance >= reach.radius) return 0;
  // With radius 5 and power 60, distance 2 gives 3/5 x 60 = 36.
  return RoundHalfUp(static_cast<float>(reach.radius - distance) / static_cast<float>(reach.radius) *
                     static_cast<float>(reach.power));
}

void SpotOnHexEntry(CWorld& world, CUnitList& unit) {
  if (!SightGridKept(world)) return;
  // Comes before the tests below, so units the local player can't see through and idle aircraft
  // have their clocks rearmed too.
  RearmThreatClock(unit);
  if (unit.type == nullptr || !LocalPlayerSeesThrough(world, unit) || IsIdleAircraft(unit)) return;
  for (const uint16_t sensor : unit.type->prerequisiteTypes) {
    // The first entry that is 0 or outside the spotting table ends the list; later entries are not
    // looked at.
    if (sensor == 0 || sensor >= world.spotting.size()) break;
    RaiseSightGrid(world, unit, ReachOfSensor(world, unit, world.spotting[sensor]));
  }
}
