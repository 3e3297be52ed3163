#pragma once
// The world-wide reset at the start of each end of day, before the day's map pass marks again what
// it finds: each unit type's two counts of the day (the local player's units of the type finished
// that day) and the day's marks of every region in every theatre area (bits 4 and 5 of its byte:
// the map pass sets bit 5 where the region holds special hexes of the area; scheduled actions may set
// bit 4). The area's and theatre's settings in the other bits stay.
class CWorld;

void ResetDailyTables(CWorld& world);
