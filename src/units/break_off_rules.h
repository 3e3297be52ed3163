#pragma once
// The break-off rules of a free unit, run on its 18-tick clock: a unit that lost more strength than
// its orders tolerate, ran out of the stocks it lives on, or (an aircraft) sat idle too long drops
// its orders and is marked as breaking off. Its orders' initiative setting and its region's push
// decide whether the rules run at all.
#include <cstdint>

struct FreeTurnState;
class CWorld;
class CUnitList;
struct UnitRecord;

namespace break_off {
inline constexpr uint32_t kBreakingOff = 0x800000;  // unit flag: breaking off; the rules skip it
inline constexpr uint32_t kMarks = 0x800001;        // unit flags set by a break-off
// The tempo level of a region, which lengthens its units' idle limits: every region keeps level 0.
inline constexpr uint32_t kTempoLevel = 0;
inline constexpr uint32_t kRegionGathering = 0x4000;  // region flag: the region gathers its units
// Idle limits apply only once the game has run this many batches.
inline constexpr uint32_t kSettledBatches = 90;
}  // namespace break_off

// Whether the unit was last given an order more than `limit` ticks ago.
bool IdleLongerThan(const CWorld& world, const UnitRecord& rec, uint32_t limit);

// The unit drops its orders (as the simulation's own cancel) and takes the kinds `kinds`; with
// `breakingOff` it is marked as breaking off, else only with the break-off flag.
void BreakOffReset(CWorld& world, CUnitList& unit, uint32_t kinds, bool breakingOff);

// The regional push of the unit's owner for its branch: none while the game's first commands are
// still due (the tick below the command window + 5).
int RegionalPush(const CWorld& world, const CUnitList& unit);

// The rules for the unit of `turn` (its hex's supply level and stay permission worked out).
void RunBreakOffRules(FreeTurnState& turn);
