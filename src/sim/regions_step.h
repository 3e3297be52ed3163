#pragma once
// The staggered region steps: the regions' cabinets do their daily work spread over the day. The
// clock calls one step every 5 ticks of the time-of-day slots 1..11, 24 calls per slot; call k of a
// slot visits the regions of index k, k + 24, k + 48, ..., so each region is visited once per slot,
// in the same call every day. The slot names the work (the phase):
//   4 the treasury department, 5 the defence department, 6 the operations averages, 7 the research
//   department, 8 the land department, 9 the state averages; the other phases do nothing here.
// Runs on the simulation thread under the simulation lock, the same on every machine.
class CWorld;

inline constexpr int kRegionStepCalls = 24;  // calls per slot; a region's call is its index mod 24

namespace region_phase {
inline constexpr int kTreasury = 4;
inline constexpr int kDefence = 5;
inline constexpr int kOperationsAverages = 6;
inline constexpr int kResearch = 7;
inline constexpr int kLand = 8;
inline constexpr int kStateAverages = 9;
}  // namespace region_phase

// Runs `phase` for the active regions (status not 1) of index first, first + 24, ... up to the
// highest slot, and asks the screens for a full refresh when one of them is the local region.
void RegionsStep(CWorld& world, int phase, int first);
