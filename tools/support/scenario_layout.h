#pragma once
// The numbers that tie the sample scenario "Marrowsea" together: its file names, the map's size,
// the seven regions with their capitals and cities, and the unit type numbers. The map, game-data
// and forces builders of make_world share them.
#include <array>
#include <cstdint>
#include <span>

namespace scenario {

inline constexpr const char* kName = "Marrowsea";
inline constexpr const char* kEditorName = "MapEditor";  // the scenario the map editor opens
inline constexpr const char* kRegionsFile = "MarrowseaRegions.CSV";
// The folders of the single-player and the network lobbies' scenarios.
inline constexpr const char* kScenarioFolder = "SCENARIO\\";
inline constexpr const char* kMultiplayerFolder = "MULTIPLAYER\\";
// The campaign lobby's folder: the campaign the menu's Campaign starts is the same world.
inline constexpr const char* kCampaignFolder = "CAMPAIGN\\";
inline constexpr const char* kForcesFile = "MarrowseaForces.CSV";

// A wrapping map: columns run on round the world, rows end at the poles.
inline constexpr uint32_t kMapWidth = 64;
inline constexpr uint32_t kMapHeight = 40;
inline constexpr uint32_t kMapWraps = 2;  // map flag value of a wrapping map
inline constexpr uint32_t kHexSize = 20;  // game units across one hex
inline constexpr float kMapScale = 4.0f;

// Terrain rows. The two water kinds carry terrain flag 1.
namespace terrain {
inline constexpr uint8_t kDeepSea = 0;
inline constexpr uint8_t kCoastalWater = 1;
inline constexpr uint8_t kPlains = 2;
inline constexpr uint8_t kForest = 3;
inline constexpr uint8_t kHills = 4;
inline constexpr uint8_t kMountains = 5;
inline constexpr uint8_t kMarsh = 6;
inline constexpr uint8_t kCount = 7;
}  // namespace terrain

// Theatres are four bands of 16 columns, numbered from 1; each is cut into 32 areas of 4 by 5 hexes.
inline constexpr int kTheatresInPlay = 4;
inline constexpr int kTheatreColumns = 16;
inline constexpr int kAreaColumns = 4;
inline constexpr int kAreaRows = 5;

// Unit type numbers. The types a scenario places (order of battle and structures) sit at the base
// of their family of ten, which the set-up's pick within a family by the hex value keeps.
namespace unit_type {
inline constexpr uint16_t kInfantry = 10;
inline constexpr uint16_t kArmour = 20;
inline constexpr uint16_t kArtillery = 30;
inline constexpr uint16_t kFighter = 110;
inline constexpr uint16_t kBomber = 120;
inline constexpr uint16_t kFrigate = 210;
inline constexpr uint16_t kSubmarine = 310;
inline constexpr uint16_t kCarrierWing = 130;     // boards carriers and air bases, lands on carriers
inline constexpr uint16_t kRocket = 140;          // expendable: spent in one strike at its target
inline constexpr uint16_t kAirBase = 150;         // an air unit that stays put: its aircraft's base
inline constexpr uint16_t kCarrier = 220;         // a fleet carrier: its stack holds an air wing
inline constexpr uint16_t kAgents = 349;          // base-bound agents, filled by a bureau
inline constexpr uint16_t kMilitia = 352;         // released by centre structures
inline constexpr uint16_t kGarrison = 353;        // deployed on annexed hexes
inline constexpr uint16_t kExpedition = 6001;     // the goal unit of a designated hex
inline constexpr uint16_t kLandingCraft = 20301;  // made beside an installation to embark
inline constexpr uint16_t kCity = 21010;          // centre structure of a city
inline constexpr uint16_t kOutpost = 21002;       // automatic centre types, by placement bit 1, 2, 8, 4
inline constexpr uint16_t kTownHall = 21003;
inline constexpr uint16_t kHarbour = 21004;
inline constexpr uint16_t kDepot = 21006;
inline constexpr uint16_t kBarracks = 21020;   // a ground base beside the capital
inline constexpr uint16_t kAirstrip = 21030;   // an air base beside the capital: where aircraft are bought
inline constexpr uint16_t kDockyard = 21040;   // a naval base on the capital's shore: where ships are bought
inline constexpr uint16_t kBureau = 21300;     // the home of base-bound agents, a family of its own
inline constexpr uint16_t kLauncher = 21400;   // a placed launcher: its stack holds rockets
inline constexpr uint16_t kFarmstead = 21100;  // facilities: centres with an input table
inline constexpr uint16_t kMine = 21110;
inline constexpr uint16_t kWorks = 21120;
inline constexpr uint16_t kBridge = 21901;    // hex feature
inline constexpr uint16_t kJunction = 21902;  // where a link ends
inline constexpr uint16_t kRoad = 21903;      // the two link kinds
inline constexpr uint16_t kRailway = 21904;
}  // namespace unit_type

struct HexSpot {
  int16_t column;
  int16_t row;
};

struct CityPlan {
  const char* name;
  HexSpot spot;
};

struct RegionPlan {
  uint16_t id;  // scenario id; below 100, so a hex holds it whole in its owner byte
  const char* name;
  const char* people;  // the adjective, for unit names
  CityPlan capital;
  std::array<CityPlan, 2> cities;
  uint32_t colour;
  float gdpPerCapita;
  float techLevel;
  float populationMillions;
  uint8_t govType;
  uint8_t continent;
  uint8_t flag;  // flag picture 0..7
};

std::span<const RegionPlan> RegionPlans();

// Small unowned islands in the inner sea.
std::span<const HexSpot> NeutralIslands();

}  // namespace scenario
