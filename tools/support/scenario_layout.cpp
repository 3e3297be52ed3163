/*
 * Holds the fixed table of region plans and the list of unowned islands, and hands both out as
 * read-only spans over static arrays, so a caller may keep a span without owning or copying
 * anything.
 */
#include "support/scenario_layout.h"

namespace scenario {

namespace {

// Four regions along the northern shore of the inner sea, three along the southern one.
// clang-format off
constexpr RegionPlan kRegions[] = {
    {10, "Calvessa", "Calvessan", {"Ostrel", {8, 9}}, {{{"Marrin", {12, 11}}, {"Tesk", {5, 12}}}}, 0xFF2E6FB8,
     14000.0f, 42.0f, 24.0f, 1, 1, 0},
    {20, "Orun Tal", "Oruni", {"Tal Varo", {24, 7}}, {{{"Hessim", {27, 10}}, {"Durn", {21, 9}}}}, 0xFFB8412E,
     9000.0f, 34.0f, 38.0f, 3, 1, 1},
    {30, "Brenmark", "Brenish", {"Vaskel", {40, 10}}, {{{"Amberlee", {43, 12}}, {"Lodt", {37, 8}}}}, 0xFFD9B02A,
     16000.0f, 44.0f, 18.0f, 1, 1, 2},
    {40, "Sidrana", "Sidranan", {"Oloru", {55, 8}}, {{{"Pell", {58, 11}}, {"Cairne", {52, 12}}}}, 0xFF3C9A4E,
     8000.0f, 32.0f, 30.0f, 4, 1, 3},
    {50, "Vellhoek", "Vellish", {"Rannow", {14, 29}}, {{{"Estwin", {18, 27}}, {"Morrow", {11, 32}}}}, 0xFF7A4FB0,
     12000.0f, 40.0f, 16.0f, 2, 2, 4},
    {60, "Quarrow", "Quarrish", {"Stenna", {33, 30}}, {{{"Ivel", {36, 27}}, {"Gorse", {30, 33}}}}, 0xFFC06A28,
     10000.0f, 36.0f, 28.0f, 5, 2, 5},
    {70, "Ishmerre", "Ishmerran", {"Zaresh", {50, 30}}, {{{"Tevin", {53, 27}}, {"Orlo", {47, 33}}}}, 0xFF2A9C9C,
     11000.0f, 38.0f, 22.0f, 2, 2, 6},
};
// clang-format on

constexpr HexSpot kIslands[] = {{32, 19}, {0, 20}, {46, 20}};

}  // namespace

// Row order matters: FillLeaders gives plan i the leader rows 2i + 1 and 2i + 2, so moving a
// region also moves its leaders.
std::span<const RegionPlan> RegionPlans() { return kRegions; }

// Order counts here too, since LayLand gives only the first island a centre of hills. The one at
// column 0 spills over the seam into column 63.
std::span<const HexSpot> NeutralIslands() { return kIslands; }

}  // namespace scenario
