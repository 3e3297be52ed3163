#pragma once
// A small world for the daily economy, built in code: three active regions of different wealth on
// an 8 by 6 map, the world economy table with eleven product rows, and the regions' product rows,
// spending and ratings set to plausible values. Region 1 is played here. Every integer field it
// sets is small and non-negative, so a scan of the region records as floats finds a NaN or an
// infinity only in a float.
#include <cstdint>
#include <string>
#include <vector>

class CWorld;

namespace economy_world {
inline constexpr int kRegions = 3;
inline constexpr uint32_t kStartDay = 2460000;
}  // namespace economy_world

// Resets `world` and builds the economy world in it with `regions` active regions (3 unless asked).
void BuildEconomyWorld(CWorld& world, int regions = economy_world::kRegions);
// Gives the world economy table, the regions in slots 1..N and the map's hexes of a world built
// otherwise the economy world's values: the regions become active computer regions, rich, middling
// and poor in turn, and hold the map in bands of 16 hexes with their people.
void GiveEconomy(CWorld& world);

// Each region in play whose capital is not a city of its own takes its first hex on the map as its
// capital, made a city (a region without a capital is eliminated at the end of the day).
void GiveCapitals(CWorld& world);

// One game day as the clock runs it without its minute ticks: the wake's accumulator reset, the next
// date, the end of day, and the after-batch step of a batch of one day (which counts the batch). The
// caller sets the game's float mode.
void StepEconomyDay(CWorld& world);

// "region <n> byte <offset>" for every 4-byte word of the region records (slots 0..N) and of the
// world economy table that holds a NaN or an infinity when read as a float.
std::vector<std::string> NonFiniteFloats(const CWorld& world);
