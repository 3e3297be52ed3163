#include "regions/cabinet_steps.h"

#include "world/cheat_switches.h"
#include "world/game_data_records.h"
#include "world/world.h"

bool DepartmentActs(const SettingRow& row) {
  const bool enabled = row.filled != 0 || row.byte1 != 0;
  return enabled && row.standing != 0;
}

// The skills are the leader record's floats at offsets 44 and 68 ("PEOPLE" columns 10 and 16), the
// two that the scenario setup defaults to 0.5.
MinisterSkills MinisterSkillsOf(const CWorld& world, const SettingRow& row) {
  if (row.leaderIndex >= world.leaders.size()) return {};
  const LeaderRecord& minister = world.leaders[row.leaderIndex];
  return {minister.values44[0], minister.values68[0]};
}

bool DepartmentRhythmDue(const CWorld& world, int32_t base, uint32_t period, uint32_t residue) {
  if (period == 0) return false;
  // "cheat eventnow": the rare checks these rhythms space out come due on every day.
  if (CheatSwitchOn(world, GameOptions::kCheatEventNow)) return true;
  // The day count as the AI's rhythms count it: days since the game's first day.
  const int64_t dayCount = static_cast<int64_t>(world.gameState.currentDay) - world.gameState.startDay;
  const int64_t sum = static_cast<int64_t>(base) + world.sessionSettings.sessionRandom + dayCount;
  const int64_t p = static_cast<int64_t>(period);
  return ((sum % p) + p) % p == static_cast<int64_t>(residue);
}
