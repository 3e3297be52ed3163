#pragma once
// The sample scenario's missions of base-bound agents: the rows of the "TRAINING" table for order
// types 51 to 57, each with its name, a line on what it does, its days and its strength cost.
class CWorld;

namespace scenario {

inline constexpr int kMissionRowsInPlay = 7;  // rows 1..7

void FillMissions(CWorld& world);

}  // namespace scenario
