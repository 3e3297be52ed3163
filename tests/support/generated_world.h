#pragma once
// The generated worlds of the benchmarks, made from a seed, and the tests that show they play as
// the sample game does: a medium world (400 x 200, 40 regions, 4,000 units) and a large one (1,000 x
// 500, 200 regions, 20,000 units), with the economy world's values (support/economy_world.h).
//
// Supply lives as in a played game: structures at hex centres develop their hexes every day, and the
// hex sweep spreads their supply over land (and over water from harbours) into the regions whose
// supply joins theirs. Land units stand on their regions' land and ships at sea, filed in the unit
// schedules as a session's start files them.
#include <cstdint>
#include <memory>

class CWorld;

// A world of `regions` regions holding the map in vertical bands, one region a band.
std::unique_ptr<CWorld> MakeGeneratedWorld(uint32_t width, uint32_t height, int regions, uint32_t unitsPerRegion,
                                           uint32_t seed);

std::unique_ptr<CWorld> MakeMediumWorld();
std::unique_ptr<CWorld> MakeLargeWorld();

// The owned cells whose supply the sweep moves (a level above 6): a world whose supply lives keeps
// many of them day after day.
uint32_t CountMovingSupplyCells(const CWorld& world);
