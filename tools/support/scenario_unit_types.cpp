#include "support/scenario_unit_types.h"

#include <array>
#include <memory>

#include "support/scenario_layout.h"
#include "support/scenario_pictures.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace scenario {

namespace {

using namespace unit_type;

// Kind bytes (the loader derives the category from them): 0..2 land, 3..5 air, 6 naval, 7 submarine,
// 24 naval transport, 29 structures.
namespace kind {
inline constexpr uint8_t kFoot = 0;
inline constexpr uint8_t kTracked = 1;
inline constexpr uint8_t kGun = 2;
inline constexpr uint8_t kInterceptor = 3;
inline constexpr uint8_t kStrike = 4;
inline constexpr uint8_t kAirfield = 5;
inline constexpr uint8_t kSurface = 6;
inline constexpr uint8_t kSubmersible = 7;
inline constexpr uint8_t kTransport = 24;
inline constexpr uint8_t kStructure = 29;
}  // namespace kind

// Type flag word 2: buildable by a region whose tech level allows the type's level.
constexpr uint32_t kBuildableByLevel = 0x2000000;
constexpr uint32_t kCentre = 0x1000;

struct TypeSpec {
  uint16_t number;
  const char* name;
  uint8_t kind;
  uint8_t level;      // tech level the type needs
  uint16_t strength;  // elements of a full unit
  uint16_t manpower;  // people per element
  uint16_t speed;
  float millionsCost;               // cost of a full unit, in millions
  float elementValue;               // repair cost of one element
  float weight;                     // a centre's weight in the coverage flood
  uint8_t group;                    // movement group: the terrain cost column it moves by
  std::array<uint16_t, 9> attack;   // ratings against target kinds 0..8 (the fighting figures below)
  std::array<uint16_t, 4> defence;  // ratings against the attack modes: direct, air, strike, dug in
  std::array<float, 4> reach;       // weapon range against ground, air, ships, submarines
  uint16_t tech;                    // technology the type needs (0 none)
  uint32_t flags;                   // type flag word 1
  uint32_t flags2;                  // type flag word 2
  uint8_t placement;                // centre types a side structure needs / a centre offers
};

constexpr uint32_t kStructureFlag = unit_type_flags::kStructure;
constexpr uint32_t kManpowerFlag = unit_type_flags2::kManpowerType;
// An expendable type is spent in one strike at its destination (flag 0x2) and, without a target unit,
// strikes the whole hex (0x4); its strike class (word 2) picks the news of the strike.
constexpr uint32_t kExpendable = 0x2;
constexpr uint32_t kStrikesHex = 0x4;
constexpr uint32_t kMediumStrike = 0x10000;
constexpr uint32_t kCityFlag = unit_type_flags2::kCity;
constexpr uint32_t kProducerFlag = unit_type_flags2::kProducer;
constexpr uint32_t kEmbarkation = 0x8;           // type flag word 2: ships take units aboard here, a naval base
constexpr uint32_t kBaseFlag = 0x10;             // type flag word 2: a base
constexpr uint32_t kFleetCarrier = 0x100;        // type flag: a carrier that takes every carrier-borne type
constexpr uint32_t kAirBaseFlag = 0x100;         // type flag of a structure: it bases aircraft
constexpr uint32_t kLandsOnCarriers = 1u << 20;  // type flag: an aircraft that lands on carriers

// Stacks: the slots a carrier offers per element of its strength (its slot count, the last "UNITS"
// column; a launcher's strength is 1), and which carriers may hold a type
// (board mask bit c for a carrier of category c, 0x10 a launcher). The slot count also bounds the
// waves that may land back: a carrier launches its wing two elements at a time, so it takes back six
// waves, an air base twelve.
constexpr uint8_t kShipCarrier = 1u << 2;
constexpr uint8_t kAirBaseCarrier = 1u << 1;
constexpr uint8_t kLauncherCarrier = 0x10;
constexpr uint8_t kLauncherHexKind = 2;
struct StackSpec {
  uint16_t number;
  uint8_t slotsPerElement;  // room it offers
  uint8_t boardMask;        // carriers that may hold it
};
constexpr StackSpec kStacks[] = {
    {kCarrier, 12, 0},
    {kAirBase, 16, 0},
    {kLauncher, 8, 0},
    {kCarrierWing, 0, kShipCarrier | kAirBaseCarrier},
    {kFighter, 0, kAirBaseCarrier},
    {kRocket, 0, kLauncherCarrier},
};
constexpr uint8_t kBarracksPlaces = 8;
constexpr uint8_t kHarbourPlaces = 2;
// A unit is built only where its base has a place for it, so the airstrip and the dockyard where
// bought aircraft and ships stand offer places too.
constexpr uint8_t kDockyardPlaces = 2;
constexpr uint8_t kAirstripPlaces = 2;

// Fighting figures. Attack ratings by target kind: foot, tracked, guns, interceptors, strike
// aircraft, (unused), ships, submarines, and last a ground unit dug in on a built-up hex. A hit grows
// with the square of the attacker's rating over the square of the target's defence rating, so the
// ratios matter: armour outguns infantry in the open, guns hit hard but stand poorly, interceptors
// hunt bombers, submarines hunt ships and frigates hunt submarines.
// Ranges are in map units (20 to a hex): every range reaches the next hex, 30 to 50 reach a second
// hex at a falling chance and 50 a third; ranges against aircraft are stretched by the range curve.
constexpr std::array<float, 4> kAdjacent = {10.0f, 6.0f, 0.0f, 0.0f};
constexpr std::array<float, 4> kGroundOnly = {10.0f, 0.0f, 0.0f, 0.0f};
constexpr std::array<float, 4> kNoWeapon = {};

// clang-format off
constexpr TypeSpec kTypes[] = {
    {kInfantry, "Line Infantry", kind::kFoot, 5, 100, 10, 12, 2.0f, 2000.0f, 0, 0,
     {4, 2, 4, 1, 1, 0, 1, 0, 3}, {4, 2, 3, 6}, kAdjacent, 1, 0, kBuildableByLevel, 0},
    {kArmour, "Armoured Column", kind::kTracked, 15, 40, 4, 30, 12.0f, 30000.0f, 0, 1,
     {7, 5, 6, 1, 1, 0, 1, 0, 3}, {7, 4, 5, 6}, kAdjacent, 5, 0, kBuildableByLevel, 0},
    {kArtillery, "Field Battery", kind::kGun, 10, 24, 8, 10, 4.0f, 15000.0f, 0, 2,
     {6, 4, 6, 0, 0, 0, 2, 0, 6}, {1, 1, 1, 2}, {50.0f, 0.0f, 40.0f, 0.0f}, 10, 0, kBuildableByLevel, 0},
    {kFighter, "Interceptor Wing", kind::kInterceptor, 15, 24, 2, 200, 16.0f, 60000.0f, 0, 10,
     {1, 1, 1, 6, 9, 0, 1, 0, 0}, {3, 4, 3, 3}, {10.0f, 20.0f, 10.0f, 0.0f}, 6, 0, kBuildableByLevel, 0},
    {kBomber, "Bomber Wing", kind::kStrike, 20, 12, 6, 160, 24.0f, 150000.0f, 0, 10,
     {6, 6, 6, 0, 1, 0, 5, 0, 5}, {2, 1, 2, 2}, {10.0f, 5.0f, 10.0f, 0.0f}, 7, 0, kBuildableByLevel, 0},
    {kFrigate, "Frigate", kind::kSurface, 10, 4, 150, 24, 20.0f, 400000.0f, 0, 12,
     {3, 2, 3, 3, 3, 0, 5, 4, 2}, {4, 3, 3, 4}, {30.0f, 20.0f, 40.0f, 10.0f}, 8, 0, kBuildableByLevel, 0},
    {kSubmarine, "Submarine", kind::kSubmersible, 25, 2, 40, 16, 18.0f, 600000.0f, 0, 13,
     {0, 0, 0, 0, 0, 0, 7, 2, 0}, {5, 1, 5, 5}, {0.0f, 0.0f, 10.0f, 10.0f}, 9, 0, kBuildableByLevel, 0},
    {kCarrierWing, "Carrier Air Wing", kind::kStrike, 20, 12, 4, 180, 20.0f, 120000.0f, 0, 10,
     {1, 1, 1, 3, 3, 0, 7, 2, 1}, {3, 3, 3, 3}, {10.0f, 10.0f, 20.0f, 0.0f}, 7, kLandsOnCarriers, kBuildableByLevel, 0},
    {kAirBase, "Air Base", kind::kAirfield, 10, 4, 50, 0, 10.0f, 250000.0f, 0, 10,
     {0, 0, 0, 2, 2, 0, 0, 0, 0}, {4, 2, 2, 6}, {0.0f, 10.0f, 0.0f, 0.0f}, 6, 0, kBuildableByLevel, 0},
    {kCarrier, "Fleet Carrier", kind::kSurface, 25, 4, 400, 20, 60.0f, 1500000.0f, 0, 12,
     {1, 1, 1, 4, 4, 0, 2, 1, 0}, {5, 4, 4, 4}, {10.0f, 20.0f, 10.0f, 0.0f}, 8, kFleetCarrier, kBuildableByLevel, 0},
    {kAgents, "Agents", kind::kFoot, 0, 100, 10, 10, 1.0f, 1000.0f, 0, 0,
     {2, 1, 2, 1, 0, 0, 0, 0, 1}, {2, 1, 2, 3}, kGroundOnly, 0, 0, 0, 0},
    {kMilitia, "Militia", kind::kFoot, 0, 60, 10, 10, 0.5f, 800.0f, 0, 0,
     {2, 1, 2, 1, 0, 0, 0, 0, 1}, {2, 1, 2, 4}, kGroundOnly, 0, 0, 0, 0},
    {kGarrison, "Garrison", kind::kFoot, 0, 40, 10, 8, 0.5f, 800.0f, 0, 0,
     {2, 1, 2, 1, 0, 0, 0, 0, 2}, {3, 2, 3, 6}, kAdjacent, 0, 0, 0, 0},
    {kExpedition, "Survey Expedition", kind::kFoot, 0, 10, 10, 14, 1.0f, 2000.0f, 0, 0,
     {1, 1, 1, 0, 0, 0, 1, 0, 0}, {1, 1, 1, 1}, kNoWeapon, 0, 0, 0, 0},
    {kRocket, "Rocket Battery", kind::kStrike, 20, 4, 5, 400, 8.0f, 200000.0f, 0, 10,
     {5, 5, 5, 0, 0, 0, 5, 0, 5}, {1, 1, 1, 1}, {10.0f, 0.0f, 10.0f, 0.0f}, 7, kExpendable | kStrikesHex,
     kMediumStrike, 0},
    {kLandingCraft, "Landing Craft", kind::kTransport, 0, 6, 20, 16, 3.0f, 60000.0f, 0, 12,
     {0, 1, 0, 0, 1, 0, 0, 0, 0}, {1, 1, 1, 1}, kNoWeapon, 0, 0, 0, 0},
    {kOutpost, "Outpost", kind::kStructure, 0, 1, 0, 0, 1.0f, 50000.0f, 20.0f, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kCentre, 1},
    {kTownHall, "Town Hall", kind::kStructure, 0, 1, 0, 0, 2.0f, 100000.0f, 40.0f, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kCentre, 2},
    {kHarbour, "Harbour", kind::kStructure, 0, 1, 0, 0, 4.0f, 200000.0f, 40.0f, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kCentre | kEmbarkation | kBaseFlag, 8},
    {kDepot, "Supply Depot", kind::kStructure, 0, 1, 0, 0, 2.0f, 100000.0f, 30.0f, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kCentre, 4},
    // The bases where bought ground units, aircraft and ships stand, places set below. No centre:
    // the centres are listed apart from the region's facilities, where purchases look for a base of
    // the branch.
    {kBarracks, "Barracks", kind::kStructure, 0, 1, 0, 0, 2.0f, 100000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kBaseFlag, 0},
    {kAirstrip, "Airstrip", kind::kStructure, 0, 1, 0, 0, 2.0f, 100000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag | kAirBaseFlag, kBaseFlag, 0},
    {kDockyard, "Dockyard", kind::kStructure, 0, 1, 0, 0, 3.0f, 150000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kEmbarkation | kBaseFlag, 0},
    {kCity, "City", kind::kStructure, 0, 1, 0, 0, 50.0f, 2000000.0f, 120.0f, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kCentre | kCityFlag, 15},
    {kFarmstead, "Farmstead", kind::kStructure, 0, 1, 0, 0, 3.0f, 80000.0f, 30.0f, 15,
     {}, {}, kNoWeapon, 11, kStructureFlag, kCentre | kProducerFlag, 2},
    {kMine, "Mine", kind::kStructure, 0, 1, 0, 0, 6.0f, 150000.0f, 30.0f, 15,
     {}, {}, kNoWeapon, 2, kStructureFlag, kCentre | kProducerFlag, 2},
    {kWorks, "Works", kind::kStructure, 0, 1, 0, 0, 10.0f, 300000.0f, 40.0f, 15,
     {}, {}, kNoWeapon, 12, kStructureFlag, kCentre | kProducerFlag, 2},
    {kBureau, "Bureau", kind::kStructure, 0, 1, 0, 0, 3.0f, 100000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, kManpowerFlag, 0},
    {kLauncher, "Rocket Launcher", kind::kStructure, 0, 1, 0, 0, 2.0f, 80000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, 0, 0},
    {kBridge, "Bridge", kind::kStructure, 0, 1, 0, 0, 2.0f, 50000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, 0, 0},
    {kJunction, "Junction", kind::kStructure, 0, 1, 0, 0, 0.5f, 20000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, 0, 0},
    {kRoad, "Road", kind::kStructure, 0, 1, 0, 0, 0.5f, 10000.0f, 0, 15,
     {}, {}, kNoWeapon, 0, kStructureFlag, 0, 0},
    {kRailway, "Railway", kind::kStructure, 0, 1, 0, 0, 1.5f, 30000.0f, 0, 15,
     {}, {}, kNoWeapon, 2, kStructureFlag, 0, 0},
};
// clang-format on

// What a facility draws from its hex's resources, by product (grain, timber, ore, oil, ...), and the
// products it uses up to do so (bit p for product p: power 4, machinery 6), in the shares the world
// market's rows of the drawn products give ("producefrom").
struct InputRow {
  uint16_t number;
  UnitProductionRow row;
  uint16_t uses;
};
constexpr uint16_t kUsesPower = 1u << 4;
constexpr uint16_t kUsesMachinery = 1u << 6;
constexpr InputRow kInputRows[] = {
    {kFarmstead, {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kUsesMachinery},
    {kMine, {0, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kUsesPower | kUsesMachinery},
    {kWorks, {0, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0}, kUsesPower | kUsesMachinery},
};

constexpr auto kNumbers = [] {
  std::array<uint16_t, std::size(kTypes)> numbers{};
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = kTypes[i].number;
  return numbers;
}();

// The distance (in map units, 20 to a hex) a type covers on its stocks, from which the loader derives
// its consumption: days of marching for land units, a sortie and back for aircraft, weeks for ships.
float NominalRange(uint8_t typeKind) {
  if (typeKind == kind::kInterceptor || typeKind == kind::kStrike) return 1600.0f;
  if (typeKind == kind::kSurface || typeKind == kind::kSubmersible || typeKind == kind::kTransport) return 4000.0f;
  return 400.0f;
}

// The battle sound (content/SOUNDS/Military/NNN.WAV) a type's losses make where they are seen:
// small arms for foot soldiers, cannon for tracked units and guns, aircraft for the air, a heavy
// impact at sea, an explosion for a structure.
uint8_t LossSoundOfKind(uint8_t typeKind) {
  switch (typeKind) {
    case kind::kFoot:
      return 2;
    case kind::kTracked:
    case kind::kGun:
      return 3;
    case kind::kInterceptor:
    case kind::kStrike:
      return 5;
    case kind::kStructure:
      return 4;
    default:
      return 6;
  }
}

uint8_t ClassOfKind(uint8_t typeKind) {
  if (typeKind == kind::kStructure) return kStructureClass;
  if (typeKind <= kind::kGun) return kArmyClass;
  if (typeKind <= kind::kAirfield) return kAirClass;
  return kNavalClass;
}

UnitType MakeType(const TypeSpec& spec) {
  UnitType type;
  type.name = spec.name;
  type.classIndex = ClassOfKind(spec.kind);
  type.levelByte = spec.level;
  type.maxLevelByte = static_cast<uint8_t>(spec.level + 40);
  type.kindByte = spec.kind;
  type.availabilityText = "*";
  type.strength = spec.strength;
  type.costWord = spec.manpower;
  type.speed = spec.speed;
  type.speedFigure = spec.speed;
  type.group = spec.group;
  type.requiredTechs[0] = spec.tech;
  type.baseValue = spec.elementValue;
  type.value48 = spec.millionsCost;
  type.weight = spec.weight;
  if (spec.kind != kind::kStructure) {
    // Stocks carried per element (fuel, ammunition, supplies) and the ratios the loader derives. A
    // shot spends the first figure per element from the supplies the second gives: a unit fires
    // on a full stock, so it needs supply between shots.
    type.supplyCapacity = 0.5f;
    type.productNeed = 0.5f;
    type.capacity = 0.1f;
    type.supplyNeed = 1.0f;
    type.serviceLife = NominalRange(spec.kind);
  }
  // Wear of a structure returns materials to product rows 9 and 10.
  type.value52 = spec.kind == kind::kStructure ? 0.1f : 0.0f;
  type.materialRates[1] = spec.kind == kind::kStructure ? 0.1f : 0.0f;
  for (size_t i = 0; i < spec.attack.size(); ++i) type.statWords[i] = spec.attack[i];
  for (size_t i = 0; i < spec.defence.size(); ++i) type.defenceRatings[i] = spec.defence[i];
  for (size_t i = 0; i < spec.reach.size(); ++i) type.agedValues[i] = spec.reach[i];
  type.typeFlags = spec.flags;
  type.typeFlags2 = spec.flags2;
  type.placementByte = spec.placement;
  type.listingWord = PictureOfKind(spec.kind);
  type.terrainRequirement = (spec.flags2 & kCentre) != 0 ? 1 : 0;
  type.bytes184[1] = 4;  // an expendable's strike explodes
  type.bytes184[3] = LossSoundOfKind(spec.kind);
  return type;
}

}  // namespace

std::span<const uint16_t> UnitTypeNumbers() { return kNumbers; }

void FillUnitTypes(CWorld& world) {
  static_assert(kNumbers.size() >= 15 && kNumbers.size() <= 40);
  for (const TypeSpec& spec : kTypes) world.unitTypes[spec.number] = MakeType(spec);
  // The bureau keeps its agents (type kAgents, base-bound to its hex) filled up to three.
  UnitType& bureau = world.unitTypes[kBureau];
  bureau.hexKindByte = 4;
  bureau.manpowerByte = 3;
  world.unitTypes[kLauncher].hexKindByte = kLauncherHexKind;
  // A finished road lets the land groups cross its hex at the cost of open ground (the lowest there
  // is), so a road through forest, hills or marsh speeds a march; supply moves along it as easily.
  world.unitTypes[kRoad].moveCosts[0] = 1;
  for (const StackSpec& stack : kStacks) {
    UnitType& type = world.unitTypes[stack.number];
    if (stack.slotsPerElement != 0) type.byte13 = stack.slotsPerElement;
    type.byte168 = stack.boardMask;
    type.byte167 = stack.boardMask != 0 ? 1 : 0;  // an element takes one slot
  }
  // The bases' places: a barracks raises and quarters ground units, an airstrip aircraft, a harbour
  // and a dockyard ships. A region's computer player keeps its bases' places filled.
  world.unitTypes[kBarracks].byte13 = kBarracksPlaces;
  world.unitTypes[kHarbour].byte13 = kHarbourPlaces;
  world.unitTypes[kDockyard].byte13 = kDockyardPlaces;
  world.unitTypes[kAirstrip].byte13 = kAirstripPlaces;
  for (const InputRow& input : kInputRows) {
    world.unitTypes[input.number].production = std::make_unique<UnitProductionRow>(input.row);
    world.unitTypes[input.number].productMask = input.uses;
  }
}

}  // namespace scenario
