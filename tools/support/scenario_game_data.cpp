#include "support/scenario_game_data.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "support/scenario_events.h"
#include "support/scenario_layout.h"
#include "support/scenario_missions.h"
#include "support/scenario_pictures.h"
#include "support/scenario_unit_types.h"
#include "world/world.h"

namespace scenario {

namespace {

// Movement cost columns of a terrain row, by unit group: land groups 0..9, air 10 and 11, ships 12
// and 13, and the land supply group 15, which spreads supply and coverage as land units move
// (0 = impassable).
constexpr int kLandGroups = 10;
constexpr int kLandSupplyGroup = 15;
constexpr int kAirGroups[] = {10, 11};
constexpr int kShipGroups[] = {12, 13};
constexpr uint32_t kWaterFlag = 0x1;
constexpr uint8_t kTreeMesh = 1, kTreeTexture = 5;  // "TER001.x", "TER005.DDS"
constexpr uint32_t kMeshUnmasked = 0x2;

// A unit's speed is divided by the move cost of the ground it crosses: open ground costs 1, so a
// type's speed is what it makes there. Supply spreads by its own, finer column.
// Over world imagery a terrain shows its decal ("GRAPHICS\\MESHES\\TER%03d.DDS", 0 none) on every
// hex of its default variant 0; the forest also stands a tree mesh there when the map is pitched.
struct TerrainSpec {
  const char* name;
  int32_t landCost;    // 0 for water
  int32_t supplyCost;  // 0 for water
  float defence;
  uint8_t decal;
};
constexpr TerrainSpec kTerrains[terrain::kCount] = {
    {"Deep Sea", 0, 0, 1.0f, 0}, {"Coastal Waters", 0, 0, 1.0f, 0}, {"Plains", 1, 10, 1.0f, 0},
    {"Forest", 2, 20, 1.5f, 1},  {"Hills", 2, 20, 1.5f, 2},         {"Mountains", 4, 40, 2.0f, 3},
    {"Marsh", 3, 30, 1.25f, 4},
};

void FillTerrain(CWorld& world) {
  for (uint8_t index = 0; index < terrain::kCount; ++index) {
    const TerrainSpec& spec = kTerrains[index];
    TerrainType& row = world.terrainTypes[index];
    row.name = spec.name;
    const bool water = spec.landCost == 0;
    for (int group = 0; group < kLandGroups; ++group) row.values12[group] = spec.landCost;
    row.values12[kLandSupplyGroup] = spec.supplyCost;
    for (const int group : kAirGroups) row.values12[group] = 1;
    for (const int group : kShipGroups) row.values12[group] = water ? 1 : 0;
    std::fill(std::begin(row.factors76), std::end(row.factors76), spec.defence);
    row.terrainFlags = water ? kWaterFlag : 0;
    row.groupBytes[0][0] = spec.decal;
  }
  TerrainType& forest = world.terrainTypes[terrain::kForest];
  forest.groupBytes[2][0] = kTreeMesh;
  forest.groupBytes[3][0] = kTreeTexture;
  forest.groupFlags[0][0] = kMeshUnmasked;
  world.gameState.terrainTypeCount = terrain::kCount;
}

struct TechSpec {
  const char* name;
  const char* description;
  uint8_t group;  // 1 land, 2 industry, 3 science, 4 air, 5 naval, 6 economy
  uint8_t level;
  int16_t prerequisite;
};
// Ids 1..12, in order.
constexpr TechSpec kTechs[kTechCount] = {
    {"Field Drill", "Trained line infantry.", 1, 10, 0},
    {"Steam Engines", "Engines for mills, mines and ships.", 2, 10, 0},
    {"Radio", "Orders reach the front within the hour.", 3, 15, 0},
    {"Motor Carriage", "Engines light enough to drive a carriage.", 2, 20, 2},
    {"Armoured Hulls", "Plated, tracked fighting vehicles.", 1, 25, 4},
    {"Powered Flight", "Engines light enough to fly.", 4, 20, 4},
    {"Heavy Airframes", "Aircraft that carry a bomb load.", 4, 30, 6},
    {"Steel Keels", "Steel warships.", 5, 15, 2},
    {"Diving Boats", "Boats that fight under water.", 5, 30, 8},
    {"Rifled Guns", "Field guns that hit what they aim at.", 1, 15, 1},
    {"Crop Rotation", "Fields that feed more people.", 6, 10, 0},
    {"Assembly Lines", "Works that build in quantity.", 6, 35, 4},
};
// Technologies the set-up may mark known for a region of high enough tech level.
constexpr uint32_t kKnownAtStart = 0x2;

void FillTechs(CWorld& world) {
  for (int id = 1; id <= kTechCount; ++id) {
    const TechSpec& spec = kTechs[id - 1];
    TechRecord& tech = world.techs[static_cast<size_t>(id)];
    tech.category = spec.group;
    tech.levelByte = spec.level;
    tech.prerequisites[0] = spec.prerequisite;
    tech.cost = 1.0e8f * spec.level;
    tech.time = 30.0f * spec.level;
    tech.techFlags = kKnownAtStart;
    tech.name = spec.name;
    tech.description = spec.description;
  }
}

struct LeaderSpec {
  const char* givenName;
  const char* familyName;
  int32_t age;
  float politics;  // -1 left .. 1 right
};
// Two per region, in region order: the head of state first.
constexpr LeaderSpec kLeaders[kLeaderCount] = {
    {"Idra", "Calloway", 58, 0.2f}, {"Benet", "Ashworth", 47, -0.1f}, {"Tavo", "Renquist", 63, 0.6f},
    {"Mirel", "Osk", 44, 0.1f},     {"Hollis", "Vantry", 52, 0.0f},   {"Ysolde", "Carrow", 49, -0.3f},
    {"Dagan", "Sefti", 61, 0.4f},   {"Anwe", "Lorimar", 39, -0.2f},   {"Corin", "Haldane", 55, -0.4f},
    {"Pell", "Marrick", 50, 0.1f},  {"Saro", "Quint", 66, 0.3f},      {"Nerys", "Tolland", 42, 0.0f},
    {"Juro", "Ashkenal", 57, 0.5f}, {"Lise", "Ferrant", 45, -0.1f},
};

void FillLeaders(CWorld& world) {
  const auto plans = RegionPlans();
  for (int number = 1; number <= kLeaderCount; ++number) {
    const LeaderSpec& spec = kLeaders[number - 1];
    LeaderRecord& leader = world.leaders[static_cast<size_t>(number)];
    const bool headOfState = number % 2 == 1;
    leader.status = headOfState ? 1 : 0;
    leader.names[0] = spec.givenName;
    leader.names[1] = spec.familyName;
    leader.baseYear = spec.age;
    leader.usable = 1;
    leader.politics = spec.politics;
    std::fill(std::begin(leader.values44), std::end(leader.values44), 0.5f);
    leader.homeRegion = plans[static_cast<size_t>((number - 1) / 2)].id;
    leader.values68[0] = 0.7f;
    leader.values68[1] = 0.5f;
  }
}

// The pairs of regions a treaty may be offered between (its relation byte): bit 0 allied, bit 1
// neither allied nor at war, bit 2 at war.
inline constexpr uint8_t kAllied = 0x1, kNeutral = 0x2, kAtWar = 0x4;

struct TreatySpec {
  uint8_t slot;
  const char* name;
  const char* description;
  uint8_t parent;
  uint8_t relations;
};
// The slots the diplomacy rules give a meaning to, and a few plain agreements.
constexpr TreatySpec kTreaties[] = {
    {1, "Alliance", "Each goes to war beside the other.", 0, kAllied | kNeutral},
    {2, "Non-aggression Pact", "Neither attacks the other.", 0, kNeutral},
    {3, "Truce", "The fighting stops while terms are sought.", 0, kAtWar},
    {4, "Peace", "The war is over.", 0, kAtWar},
    {5, "Trade Agreement", "Goods cross the border freely.", 0, kAllied | kNeutral},
    {10, "Guarantee", "A promise to defend the other against attack.", 0, kAllied | kNeutral},
    {12, "Protectorate", "The other's defence is in our hands.", 1, kAllied},
    {13, "Land Intelligence", "Each sees what the other's armies see.", 1, kAllied},
    {14, "Air Intelligence", "Each sees what the other's air forces see.", 1, kAllied},
    {15, "Sea Intelligence", "Each sees what the other's fleets see.", 1, kAllied},
    {18, "Trade Embargo", "No trade with the other.", 0, kNeutral | kAtWar},
    {21, "Military Access", "Forces may cross the other's land.", 0, kAllied | kNeutral},
    {24, "Research Sharing", "Discoveries are shared.", 0, kAllied | kNeutral},
    {30, "Shared Sight", "Each sees everything the other sees.", 1, kAllied},
};

void FillTreaties(CWorld& world) {
  for (const TreatySpec& spec : kTreaties) {
    TreatyDefinition& row = world.treaties[spec.slot];
    row.parentSlot = spec.parent;
    row.byte9 = spec.relations;
    row.weight = 1.0f;
    row.name = spec.name;
    row.secondText = spec.description;
  }
}

constexpr const char* kTheatreNames[kTheatresInPlay] = {"Western Reach", "Marrow Basin", "Eastern March", "Farshore"};
constexpr const char* kContinentNames[kContinentsInPlay] = {"Northshore", "Southshore"};

void FillTheatresAndContinents(CWorld& world) {
  for (int number = 1; number <= kTheatresInPlay; ++number) {
    TheatreRecord& theatre = world.theatres[static_cast<size_t>(number)];
    theatre.name = kTheatreNames[number - 1];
    // The centre hex of the theatre's band.
    theatre.words12[0] = static_cast<int16_t>((number - 1) * kTheatreColumns + kTheatreColumns / 2);
    theatre.words12[1] = static_cast<int16_t>(kMapHeight / 2);
  }
  for (int number = 1; number <= kContinentsInPlay; ++number)
    world.continents[static_cast<size_t>(number)].name = kContinentNames[number - 1];
}

struct ProductSpec {
  float baseCost;
  float fullCost;
  float nodeProduction;
  float perPersonMax;
  float perPersonMin;
  float margin;
  float urbanProduction;
  bool fromTerrain;
  // Share of each product used to make one unit of this one: what the facilities drawing it use up
  // (by their product masks) and what the first day's demand counts for its making.
  std::array<float, 12> produceFrom;
};
// Products 0..11: grain, timber, ore, oil, power, consumer goods, machinery, services, munitions,
// building materials, luxuries and the published total row.
//
// Scales: a region's yearly demand is its people times the per-person figures (about one unit a
// head at the sample's GDP per head), its production the output of its hexes and cities times the
// node production. Both must meet: the daily shortage rule cuts stability by a twentieth for every
// product without stock, and the output per head (the next day's GDP per head) is the production's
// value plus the budget's spending. So a node gives about as much as the people of one of the
// sample's hexes (150,000 a hex) ask for, a city hex gives the non-terrain products through its
// urban production, and a unit's base cost is in thousands, so that the consumers' basket is about
// half the GDP per head (12,000 at the GDP base).
constexpr ProductSpec kProducts[kWorldMarketRowCount] = {
    {2400, 4800, 100000, 0.4f, 0.1f, 0.2f, 0.01f, true, {0, 0, 0, 0, 0, 0, 0.02f}},
    {3600, 7200, 150000, 0.2f, 0.05f, 0.2f, 0.01f, true, {0, 0, 0, 0, 0.02f, 0, 0.02f}},
    {4800, 9600, 60000, 0.1f, 0.02f, 0.2f, 0.01f, true, {0, 0, 0, 0, 0.05f, 0, 0.05f}},
    {6000, 12000, 100000, 0.1f, 0.02f, 0.25f, 5.0f, true, {0, 0, 0, 0, 0.05f, 0, 0.02f}},
    {3000, 6000, 100000, 0.3f, 0.1f, 0.2f, 30.0f, false, {0, 0, 0.2f, 0.3f}},
    {7200, 14400, 100000, 0.3f, 0.1f, 0.3f, 30.0f, false, {0.1f, 0.1f, 0.1f, 0, 0.1f}},
    {10800, 21600, 100000, 0.1f, 0.02f, 0.3f, 8.0f, false, {0, 0, 0.3f, 0.1f, 0.2f}},
    {4800, 9600, 100000, 0.5f, 0.2f, 0.2f, 55.0f, false, {}},
    {9600, 19200, 100000, 0.05f, 0.01f, 0.3f, 4.0f, false, {0, 0, 0.3f, 0.1f, 0.1f, 0, 0.1f}},
    {3600, 7200, 100000, 0.2f, 0.05f, 0.2f, 17.0f, false, {0, 0.3f, 0.2f, 0, 0.1f}},
    {12000, 24000, 100000, 0.1f, 0.02f, 0.4f, 8.0f, false, {0.1f, 0.1f, 0, 0, 0.1f, 0.2f}},
    {6000, 12000, 100000, 0.1f, 0.05f, 0.2f, 0.05f, false, {}},
};

void FillEconomy(CWorld& world) {
  WorldEconomyTable& economy = *world.economy;
  economy.gdpcBase = 12000.0f;
  // The world market's relative rate: a factor near 1 that drifts up a hundredth a year. It scales
  // the social costs per head against an income per head, so a larger one leaves every region in debt.
  economy.wmRelRate = 1.0f;
  economy.primeRate = 0.05f;
  economy.socAdj = 0.36f;
  std::fill(std::begin(economy.battStrDefault), std::end(economy.battStrDefault), 1.0f);
  // Extra output by resource level 0..3, then the supply a hex of that level offers.
  constexpr float kHexResourceFactors[] = {0.0f, 0.5f, 1.0f, 2.0f, 0.0f, 1.0f, 2.0f, 4.0f};
  std::copy(std::begin(kHexResourceFactors), std::end(kHexResourceFactors), std::begin(economy.hexResMults));
  std::fill(std::begin(economy.socialDefaults), std::end(economy.socialDefaults), 0.5f);
  for (int product = 0; product < kWorldMarketRowCount; ++product) {
    const ProductSpec& spec = kProducts[product];
    WorldMarketRow& row = economy.rows[static_cast<size_t>(product)];
    row.baseCost = spec.baseCost;
    row.fullCost = spec.fullCost;
    row.nodeProduction = spec.nodeProduction;
    row.prodPerPersonMax = spec.perPersonMax;
    row.prodPerPersonMin = spec.perPersonMin;
    row.margin = spec.margin;
    row.urbanProduction = spec.urbanProduction;
    row.terrainFlags = spec.fromTerrain ? 0x1 : 0;
    for (size_t source = 0; source < spec.produceFrom.size(); ++source)
      row.produceFrom[source] = spec.produceFrom[source];
  }
}

}  // namespace

void FillGameData(CWorld& world) {
  FillTerrain(world);
  FillUnitTypes(world);
  FillPictures(world);
  FillTechs(world);
  FillLeaders(world);
  FillTreaties(world);
  FillEvents(world);
  FillTheatresAndContinents(world);
  FillEconomy(world);
  FillMissions(world);
}

}  // namespace scenario
