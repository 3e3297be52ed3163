#pragma once
// The check of the mission rows a scenario or saved game brings (world/mission_row.h).
class CWorld;

// A mission row whose days or strength cost is not a number of 0 or more (negative, not a number,
// infinite) is reported through the set-up log, naming the row, its order type and the value, and
// taken as 0: a negative cost would hand strength to the unit sent out and lower the mission counter
// below what missions took, and a day count that is not a number would never end a mission.
// Returns how many rows were mended.
int CheckMissionRows(CWorld& world);
