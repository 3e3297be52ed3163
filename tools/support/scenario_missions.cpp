#include "support/scenario_missions.h"

#include "world/mission_row.h"
#include "world/world.h"

namespace scenario {

namespace {

struct MissionSpec {
  const char* name;
  const char* description;
  float days;  // how long the agents stay out
  float cost;  // the agents sent out
};

// Longer missions for the bolder aims; a theft or a destabilisation takes two agents.
constexpr MissionSpec kMissions[kMissionRowsInPlay] = {
    {"Surveillance", "Agents watch a foreign region's forces.", 5.0f, 1.0f},
    {"Sabotage", "Agents damage a works or a depot.", 10.0f, 1.0f},
    {"Technology Theft", "Agents take a technology the target knows.", 20.0f, 2.0f},
    {"Design Theft", "Agents take a design of a unit the target builds.", 20.0f, 2.0f},
    {"Destabilisation", "Agents stir unrest against the target's government.", 30.0f, 2.0f},
    {"Counter-intelligence", "Agents hunt foreign agents at home.", 15.0f, 1.0f},
    {"Infiltration", "Agents settle in a foreign region for later missions.", 10.0f, 1.0f},
};

}  // namespace

void FillMissions(CWorld& world) {
  for (int index = 0; index < kMissionRowsInPlay; ++index) {
    const MissionSpec& spec = kMissions[index];
    TrainingRow& row = world.training[static_cast<size_t>(index + 1)];
    row.name = spec.name;
    row.description = spec.description;
    StoreMissionRow(row, spec.days, spec.cost);
  }
}

}  // namespace scenario
