#pragma once
// What the cabinet's daily steps share: whether a department acts, its minister's skills, the daily
// steps of a level toward a target, the departments' 50-day averages, the rhythm of their rare news,
// and the writing of state words into both copies.
//
// The steps run on the simulation thread under the simulation lock and read only the confirmed copy;
// what they decide is written to the confirmed copy and, under the working-copy lock, to the working
// copy, so no outstanding change is counted.
#include <cstdint>
#include <mutex>

#include "world/region.h"

class CWorld;

// A department acts while its post is filled (the "enabled" word) and its minister is in charge.
bool DepartmentActs(const SettingRow& row);

// The minister's two skill values of the leader table (both 0 for an index outside the table).
struct MinisterSkills {
  float skill = 0.0f;
  float second = 0.0f;
};
MinisterSkills MinisterSkillsOf(const CWorld& world, const SettingRow& row);

// A rule "level x factor while it exceeds the target" moves the level one step per daily call: a
// loop could never end for a target of 0 or below, where the level never falls under it.
inline float StepDownAbove(float level, float target, float factor = 0.996f) {
  return level > target ? level * factor : level;
}
inline float StepUpBelow(float level, float target, float factor = 1.004f) {
  return level < target ? level * factor : level;
}

// A 50-day moving average: (old x kept days + the day's inputs) x 0.02, at most 1.0 when clamped.
inline float MovingAverage(float old, float keptDays, float inputs) { return (old * keptDays + inputs) * 0.02f; }
inline float ClampedAverage(float old, float keptDays, float inputs) {
  const float value = MovingAverage(old, keptDays, inputs);
  return value > 1.0f ? 1.0f : value;
}

// A department's rare news comes on the days when (base + the session's start value + the days since
// the game's first day) mod `period` is `residue`: the same days on every machine of a session,
// different days from one session to the next. In a game alone, every day while "cheat eventnow" is on.
bool DepartmentRhythmDue(const CWorld& world, int32_t base, uint32_t period, uint32_t residue);

// Writes `change` (a function of a RegionState&) into the confirmed copy, then into the working copy
// under its lock.
template <typename Change>
void ChangeBothCopies(CRegion& region, Change&& change) {
  change(region.confirmed);
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  change(region.working);
}
