/*
 * Works out how far a unit's weapons reach, how often it may search at that reach, and which unit
 * it finds. ReachOf fills one hex count for each of four target categories, and RangedTarget uses
 * the same index to pick the schedule lists it walks. RangedSearchInterval and
 * TakeRangedSearchTurn pace that walk through the actor's ready ticks, so FireAndSearch asks them
 * first.
 */
#include "units/ranged_target_search.h"

#include <algorithm>
#include <cstdlib>

#include "platform/float_mode.h"
#include "units/contact_rules.h"
#include "units/range_curve.h"
#include "units/unit_fight_fields.h"
#include "units/unit_speed.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kRangedWeapons = 0x4;      // type flag word 1: scaled by the owner's factors
constexpr uint32_t kSecondRangeFactor = 0x8;  // type flag word 1: factor 122 rather than 126
constexpr size_t kRangeFactor = 126, kSecondRangeFactorIndex = 122;
constexpr float kCurveLimit = 400.0f;
constexpr float kCurveStep = 0.0025f;
constexpr int32_t kAttachedReachCap = 9;
constexpr int32_t kShortestInterval = 12;
constexpr uint32_t kHasFired = 0x8000;  // order word 11

// The branch a type stands for: a submarine counts with ships, class 8 on its own.

}  // namespace

WeaponReach ReachOf(const CWorld& world, const CUnitList& actor) {
  WeaponReach reach;
  const UnitType* type = actor.type;
  if (type == nullptr) return reach;
  const UnitRecord& rec = actor.rec;
  const float scale = MapScale(world);
  const bool attached = (rec.flags & unit_flags::kCarried) != 0;
  const bool ranged = (type->typeFlags & kRangedWeapons) != 0;
  for (int category = 0; category < 4; ++category) {
    float range = WeaponRange(*type, category);
    if (range == 0.0f) continue;
    int32_t hexes;
    if (attached) {
      // The weapon's own range only has to be non-zero here: an estimate of 3 gives 4 hexes, 8 or
      // more gives 9.
      hexes = std::min(rec.rangeEstimate + 1, kAttachedReachCap);
      range = static_cast<float>(hexes) * scale;
    } else {
      // The curve comes before the owner's factor, so the 400 limit is tested on the unscaled
      // range. With G 2 and H 0, a range of 200 becomes (2 - 200 x 0.0025) x 200 = 300.
      if (ranged || BranchOfType(*type) == 1 || category != 0)
        range = OnRangeCurve(world, range, kCurveStep, kCurveLimit);
      if (rec.owner != 0 && ranged && (category == 0 || category == 2))
        range *= world.regionFactors.Row(
            rec.owner)[(type->typeFlags & kSecondRangeFactor) != 0 ? kSecondRangeFactorIndex : kRangeFactor];
      // A range of 250 at a scale of 100 gives 3 hexes; anything below one hex gives 1, which
      // RangedTarget skips for an unattached unit.
      hexes = platform::TruncateToInt32(range / scale) + 1;
    }
    reach.hexes[static_cast<size_t>(category)] = hexes;
    reach.longest = std::max(reach.longest, range);
  }
  return reach;
}

int32_t RangedSearchInterval(CWorld& world, const CUnitList& actor, int base, int perRating) {
  const UnitRecord& rec = actor.rec;
  const int rating = actor.type != nullptr ? TurnaroundRating(*actor.type) : 0;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  const float alert = owner != nullptr ? owner->alertLevel : 0.0f;
  const float ticks = static_cast<float>(base - perRating * rating) * (2.0f - rec.float156) * (2.0f - alert);
  // The floor comes before the fired factor, so a unit that has fired waits at least 60. Base 30,
  // 2 per rating, rating 5, float156 0.5 and alert 0 give 20 x 1.5 x 2 = 60, or 300 after firing.
  int32_t interval = std::max(platform::TruncateToInt32(ticks), kShortestInterval);
  if ((rec.confirmedOrders.word[w::kKinds] & kHasFired) != 0) interval *= 5;
  return interval;
}

bool TakeRangedSearchTurn(CUnitList& actor, int32_t interval) {
  uint8_t& ready = ReadyTicks(actor.rec);
  // The counter is one byte and can't pass an interval such as 300, so reaching the cap also
  // counts as due.
  if (ready <= interval && ready != kReadyTicksCap) return false;
  ready = 0;
  return true;
}

// Each column crossed also covers half a row, so only the half rows left over cost more steps, two
// to a hex. From column 0 to column 1, one row down, halfRows is 3 and the distance 1 + (3 - 1) /
// 2 = 2.
int32_t RangedHexDistance(int32_t dx, int32_t dyRows, int32_t centreColumn, int32_t entryColumn) {
  // Rows in half hexes: an odd column stands half a hex below the even one beside it.
  const int32_t halfRows = std::abs(2 * dyRows + (entryColumn & 1) - (centreColumn & 1));
  const int32_t ax = std::abs(dx);
  return ax + std::max(0, (halfRows - ax) / 2);
}

CUnitList* RangedTarget(CWorld& world, CUnitList& actor, const WeaponReach& reach, uint32_t centre, TargetScore score) {
  const int a = actor.rec.owner;
  const CRegion* own = world.PlayerRegion(a);
  const uint32_t fightingHex = FightingHex(actor);
  const bool limited = (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  const RegionSet noPartners{};
  const RegionSet& partners = own != nullptr ? own->confirmed.sharingSet30 : noPartners;
  const bool attached = (actor.rec.flags & unit_flags::kCarried) != 0;
  const int32_t width = static_cast<int32_t>(world.map.Width());
  const bool wraps = world.map.Wraps();
  const int32_t centreColumn = HexColumn(centre), centreRow = HexRow(centre);
  CUnitList* best = nullptr;
  float bestScore = 0.0f;
  for (int s = 1; s <= world.HighestSlot(); ++s) {
    const CRegion* region = world.PlayerRegion(s);
    if (region == nullptr || !region->IsActive(false)) continue;
    // A region at war is searched outright; one the owner only marked as a target region is searched
    // unit by unit, each an enemy only where the contact test finds it so.
    const bool enemyRegion = IsEnemyRegion(world, a, s, fightingHex);
    if (!enemyRegion && (own == nullptr || !own->targetRegionSet.Has(s))) continue;
    const bool sightShared = !limited || partners.Has(s);
    for (int category = 0; category < 4; ++category) {
      const int32_t range = reach.hexes[static_cast<size_t>(category)];
      if (range <= 0 || (!attached && range < 2)) continue;
      UnitScheduleList* list = world.schedules.List(kFieldTable, s, category);
      if (list == nullptr) continue;
      const uint32_t count = list->Count();
      for (uint32_t index = 1; index < count; ++index) {
        const UnitScheduleEntry& entry = *list->Entry(index);
        if (entry.unit == nullptr || entry.position == kNoPosition) continue;
        const int32_t row = HexRow(entry.position);
        const int32_t dyRows = row - centreRow;
        if (std::abs(dyRows) > range) continue;
        const int32_t column = HexColumn(entry.position);
        int32_t dx = column - centreColumn;
        if (wraps) {
          // On a wrapping map of width 100, column 98 seen from column 2 gives 96, which becomes
          // -4.
          if (dx > width / 2) dx -= width;
          if (dx < -width / 2) dx += width;
        }
        if (std::abs(dx) > range) continue;
        if (!sightShared && !entry.spotted.Has(a) && !entry.spotted.Overlaps(partners)) continue;
        // The entry's real column goes in beside the wrapped dx, because its parity decides the
        // half-hex offset.
        const int32_t distance = RangedHexDistance(dx, dyRows, centreColumn, column);
        if (distance > range) continue;
        CUnitList& candidate = *entry.unit;
        if (!candidate.IsLive()) continue;
        if (!enemyRegion && !IsContactEnemy(world, a, s, fightingHex, candidate.Position(), candidate)) continue;
        const float value = CandidateValue(world, actor, candidate, score);
        // The added 1 prevents a division by zero on the centre hex. A value of 50 two hexes away
        // ranks 10 and loses to 30 one hex away, which ranks 15; a value of 0 or less is never
        // chosen, since bestScore starts at 0.
        const float ranked = value / static_cast<float>(distance * distance + 1);
        if (ranked > bestScore) {
          best = &candidate;
          bestScore = ranked;
        }
      }
    }
  }
  return best;
}
