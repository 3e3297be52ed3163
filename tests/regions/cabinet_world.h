#pragma once
// Worlds for the cabinet's daily steps: regions 1..N whose six departments are filled and in charge
// under one minister (leader 1), at peace, with middling ratings and no costs that weigh on income.
#include <cstdint>

#include "command_world.h"
#include "world/game_data_records.h"

inline constexpr int kCabinetMinister = 1;

// The minister's skills: s = skill x 0.1, and second + 0.1 (defence) or (second + 0.1) x 0.1 (research).
inline void SetMinisterSkills(CWorld& world, float skill, float second) {
  world.leaders.at(kCabinetMinister).values44[0] = skill;
  world.leaders.at(kCabinetMinister).values68[0] = second;
}

inline void SetDepartment(CRegion& region, int department, uint8_t filled, uint16_t standing, uint32_t orders = 0,
                          uint32_t options = 0) {
  for (RegionState* state : {&region.confirmed, &region.working}) {
    SettingRow& row = state->settingRows[department];
    row.filled = filled;
    row.standing = standing;
    row.leaderIndex = kCabinetMinister;
    row.orders = orders;
    row.options = options;
  }
}

inline void BuildCabinetWorld(CWorld& world, int regions) {
  BuildCommandWorld(world, regions);
  world.leaders.clear();
  world.leaders.resize(2);  // entry 0 is no leader
  SetMinisterSkills(world, 1.0f, 0.4f);
  world.gameState.leaderCount = 2;
  for (int number = 1; number <= regions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    for (int department = 0; department < 6; ++department) SetDepartment(region, department, 1, 10000);
    region.civApproval = region.milApproval = region.alertLevel = 0.5f;
    region.internationalStanding = region.worldIntegrity = region.treatyIntegrity = 0.5f;
    region.researchRate = 0.8f;
    region.treasury = 5e8f;
    region.popMinReserve = 1e6f;
    region.popTotalArmy = 1e6f;
    region.confirmed.incomeTotal = region.working.incomeTotal = 1e9f;
    for (auto& row : region.departmentAverages)
      for (float& average : row) average = 0.5f;
  }
}
