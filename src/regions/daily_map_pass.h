#pragma once
// The daily pass over every hex: population, facilities (the research capacity and output of the
// regions among them), links and structures.
class CWorld;

void DailyMapPass(CWorld& world);
