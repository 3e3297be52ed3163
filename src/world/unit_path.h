#pragma once
// A unit's route: a start, a goal and up to seven waypoints, walked segment by segment, each
// segment planned by the hex route search into a buffer of step directions. Owned by its unit.
// The 64-byte head is what a game part stores of it.
#include <cstdint>
#include <span>
#include <vector>

#include "world/step_rules.h"

class CWorld;
class HexRouteSearch;

namespace path_flags {
inline constexpr uint32_t kWalkedBackwards = 0x2;
inline constexpr uint32_t kPingPong = 0x4;
inline constexpr uint32_t kLoop = 0x8;
inline constexpr uint32_t kReversed = 0x11;  // the route is walked from its goal
inline constexpr uint32_t kFinished = 0x20;
inline constexpr uint32_t kReset = 0x80000000u;
}  // namespace path_flags

struct UnitPathHead {
  uint32_t start;
  uint32_t goal;
  uint32_t waypoints[7];  // waypoint 0 = start; 0 ends the list
  uint32_t reached;       // where the last segment search ended
  uint32_t segmentStart;  // where the current segment was planned from
  int32_t stepIndex;
  uint32_t stepCount;
  int32_t waypointIndex;  // the waypoint the current segment leads to
  uint32_t flags;         // path_flags
  uint32_t stepsSlot;     // stored as 0: the steps live beside the head
};
static_assert(sizeof(UnitPathHead) == 64);

class CUnitPath {
 public:
  UnitPathHead head{};
  std::vector<uint8_t> steps;  // directions of the current segment, in walking order

  std::span<uint8_t, 64> Bytes() { return std::span<uint8_t, 64>(reinterpret_cast<uint8_t*>(&head), 64); }
  std::span<const uint8_t, 64> Bytes() const {
    return std::span<const uint8_t, 64>(reinterpret_cast<const uint8_t*>(&head), 64);
  }

  bool Finished() const { return (head.flags & path_flags::kFinished) != 0; }
  void MarkFinished() { head.flags |= path_flags::kFinished; }

  // Starts the route anew: from waypoint 0 (the start) to `goal` through the further waypoints, no
  // steps planned yet. With `patrol`, a route whose start is its goal loops, any other ping-pongs.
  // A start or goal of 0 finishes the route at once. Returns the goal.
  uint32_t Reset(uint32_t goal, const uint32_t (&waypoints)[7], bool reverse, bool patrol);
  void ReleaseSteps();

  // The direction 0..5 of the next step from `hex`, planning the next segment when needed, or
  // kNoDirection (6) when the route is finished.
  int Replan(const CWorld& world, HexRouteSearch& search, const StepRules& rules, uint32_t hex, bool force);
  // Plans the next segment from segmentStart, moving to the next waypoint when it was reached.
  void AdvanceWaypoint(const CWorld& world, HexRouteSearch& search, const StepRules& rules, bool force);
  // The direction of the current step, or kNoDirection when finished or without steps.
  int CurrentDirection() const;
  // Moves to the next step of the segment; false when the segment has no further step.
  bool NextStep();
};
