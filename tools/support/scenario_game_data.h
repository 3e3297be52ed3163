#pragma once
// The sample scenario's game data, filled into a world's tables: terrain kinds, unit types with the
// facilities' input rows, a small technology tree, leaders, the treaty table, event definitions
// with English texts, theatres, continents and the world economy with a row for every product.
class CWorld;

namespace scenario {

// Row counts of what FillGameData fills (the tables' first rows hold 0 where a table counts from 1).
inline constexpr int kTechCount = 12;    // ids 1..12
inline constexpr int kLeaderCount = 14;  // rows 1..14
inline constexpr int kContinentsInPlay = 2;

void FillGameData(CWorld& world);

}  // namespace scenario
