/*
 * Repairs unusable days and costs directly in the world's training table, one value at a time, so
 * a second run finds nothing to mend.
 */
#include "world/mission_rows_check.h"

#include <cmath>

#include "world/mission_row.h"
#include "world/world.h"

namespace {

// Negative zero passes, since it compares equal to 0.
bool Usable(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

int CheckMissionRows(CWorld& world) {
  int mended = 0;
  for (int index = 0; index < kMissionRowCount; ++index) {
    TrainingRow& row = world.training[static_cast<size_t>(index)];
    const MissionRow mission = MissionRowOf(row);
    if (Usable(mission.durationDays) && Usable(mission.strengthCost)) continue;
    world.setupLog->Line("Mission row %d (order type %u) lasts %g days and costs %g strength: taken as 0\n", index,
                         kFirstMissionOrderType + static_cast<uint32_t>(index),
                         static_cast<double>(mission.durationDays), static_cast<double>(mission.strengthCost));
    // The sound half of a row survives: -3 days costing 5 is stored as 0 and 5.
    StoreMissionRow(row, Usable(mission.durationDays) ? mission.durationDays : 0.0f,
                    Usable(mission.strengthCost) ? mission.strengthCost : 0.0f);
    ++mended;
  }
  return mended;
}
