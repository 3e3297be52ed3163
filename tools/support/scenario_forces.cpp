#include "support/scenario_forces.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "support/scenario_layout.h"
#include "support/scenario_map.h"
#include "world/world.h"

namespace scenario {

namespace {

constexpr float kQuality = 0.7f;
constexpr int kFirstBloc = 1;
constexpr int kSecondBloc = 2;

// Regions 10, 20 and 50 lean to the first bloc (led by 10), 40, 60 and 70 to the second (led by 60);
// Brenmark stays between them.
int BlocOf(uint16_t id) {
  switch (id) {
    case 10:
    case 20:
    case 50:
      return kFirstBloc;
    case 40:
    case 60:
    case 70:
      return kSecondBloc;
    default:
      return 0;
  }
}

// Sidrana keeps a large standing army against its rival Brenmark, and a forces plan: a computer
// region goes to war of its own accord only with more than 150 ground units on the map, and only from
// its war footing, which a region at peace keeps while its forces plan is above 0. The army is held
// back in the hinterland, four units to a hex on the land farthest from the rival's capital and off
// the cities (whose garrisons stay as they are), among equals the lower cell first, so every run
// places the same army.
struct StandingArmy {
  uint16_t region;
  uint16_t rival;
  int units;
};
constexpr StandingArmy kStandingArmies[] = {{40, 30, 168}};
constexpr int kArmyPerHex = 4;
constexpr uint8_t kWarPlan = 1;

bool KeepsStandingArmy(uint16_t id) {
  for (const StandingArmy& army : kStandingArmies)
    if (army.region == id) return true;
  return false;
}

void FillRegion(CRegion& region, const RegionPlan& plan) {
  region.name = plan.name;
  region.regionId = plan.id;
  const int bloc = BlocOf(plan.id);
  region.blockNum = static_cast<uint8_t>(bloc);
  region.continentNum = plan.continent;
  region.govType = plan.govType;
  region.flagNum = plan.flag;
  region.musicTrack[0] = static_cast<uint8_t>(1 + plan.flag % 4);
  region.regionColor = plan.colour;
  region.politic = 0.5f;
  region.refPopulation = plan.populationMillions;
  region.popTotalArmy = 50000.0f;
  region.popMinReserve = 200000.0f;
  region.treasury = plan.gdpPerCapita * plan.populationMillions * 1.0e6f * 0.02f;
  region.nationalDebtGdp = 0.3f;
  region.techLevel = plan.techLevel;
  region.civApproval = 0.6f;
  region.milApproval = 0.6f;
  region.loyalty = 0.8f;
  region.prodEfficiency = 0.8f;
  region.playerAiStance = 2;
  region.worldIntegrity = 0.8f;
  region.treatyIntegrity = 0.8f;
  region.envRating = 0.5f;
  region.domSubsidyRating = 0.2f;
  region.milSubsidyRating = 0.2f;
  region.creditRating = 0.7f;
  region.tourismRating = 0.3f;
  region.literacy = 0.9f;
  region.lifeExp = 72.0f;
  region.unemployment = 0.06f;
  region.crimeRate = 0.03f;
  region.gdpc = plan.gdpPerCapita;
  region.inflation = 0.02f;
  region.regionFlags = region_flags::kInScenario;
  RegionState& state = region.confirmed;
  state.milSpendSalary = 0.5f;
  state.milSpendMaint = 0.5f;
  state.researchLevels[0] = 0.5f;
  state.defcon = 4;
  if (KeepsStandingArmy(plan.id)) state.forcesPlan = kWarPlan;
  state.stateFlags = state_flags::kWorldMarketMember;
  state.capitalX = plan.capital.spot.column;
  state.capitalY = plan.capital.spot.row;
  region.fanaticism = 0.1f;
  region.racePrimary = plan.flag;
  region.coupPossibility = 0.05f;
  region.revoltPossibility = 0.05f;
  region.independenceDesire = 0.1f;
  region.parentLoyalty = 0.5f;
  region.sphere = bloc == kFirstBloc ? 0.5f : bloc == kSecondBloc ? -0.5f : 0.0f;
  region.civilianSphere = region.sphere;
  region.theatreHome = static_cast<uint8_t>(1 + plan.capital.spot.column / kTheatreColumns);
}

std::string Ordinal(int n) {
  const char* suffix = n % 10 == 1 && n % 100 != 11   ? "st"
                       : n % 10 == 2 && n % 100 != 12 ? "nd"
                       : n % 10 == 3 && n % 100 != 13 ? "rd"
                                                      : "th";
  return std::to_string(n) + suffix;
}

CUnitList& AddUnit(CWorld& world, const RegionPlan& plan, uint16_t type, HexSpot spot, std::string name) {
  auto unit = std::make_unique<CUnitList>();
  UnitRecord& rec = unit->rec;
  rec.id = world.DrawObjectId();
  rec.typeNumber = type;
  rec.owner = static_cast<uint8_t>(plan.id);  // the scenario id; the set-up turns it into a slot
  rec.column = spot.column;
  rec.row = spot.row;
  rec.strength = world.unitTypes[type].strength;
  rec.fullStrength = rec.strength;
  rec.qualityFactors[0] = kQuality;
  rec.qualityFactors[1] = kQuality;
  rec.copyCount = 1.0f;
  unit->ownedText = std::move(name);
  return *world.AddUnit(std::move(unit));
}

void AddStructure(CWorld& world, const RegionPlan& plan, uint16_t type, HexSpot spot, std::string name) {
  CUnitList& unit = AddUnit(world, plan, type, spot, std::move(name));
  unit.rec.flags |= unit_flags::kStructure;
  unit.rec.positionByte = kHexCentrePosition;
}

bool SameSpot(HexSpot a, HexSpot b) { return a.column == b.column && a.row == b.row; }

// Where a region's structures stand, one to a hex.
struct Sites {
  HexSpot farmstead, mine, works, harbour, launcher, bureau, barracks, airstrip, dockyard;
};

// The first land neighbour of `from` (from `firstDirection` on) that is none of `taken`; `from`
// itself when there is none.
HexSpot FreeLandNeighbour(const CWorld& world, HexSpot from, int firstDirection, std::initializer_list<HexSpot> taken) {
  for (int step = 0; step < 6; ++step) {
    const HexSpot spot = LandNeighbour(world, from, (firstDirection + step) % 6);
    bool free = !SameSpot(spot, from);
    for (const HexSpot other : taken) free = free && !SameSpot(spot, other);
    if (free) return spot;
  }
  return from;
}

Sites SitesOf(const CWorld& world, const RegionPlan& plan) {
  Sites sites;
  sites.farmstead = LandNeighbour(world, plan.cities[0].spot, 4);
  sites.mine = LandNeighbour(world, plan.cities[1].spot, 1);
  sites.works = LandNeighbour(world, plan.capital.spot, 1);
  sites.harbour = CoastalNeighbour(world, plan.capital.spot, {sites.works});
  const std::initializer_list<HexSpot> built = {plan.cities[0].spot, plan.cities[1].spot, sites.farmstead,
                                                sites.mine,          sites.works,         sites.harbour};
  sites.launcher = FreeLandNeighbour(world, plan.capital.spot, 3, built);
  sites.bureau = FreeLandNeighbour(world, plan.capital.spot, 4,
                                   {plan.cities[0].spot, plan.cities[1].spot, sites.farmstead, sites.mine, sites.works,
                                    sites.harbour, sites.launcher});
  sites.barracks = FreeLandNeighbour(world, plan.capital.spot, 4,
                                     {plan.cities[0].spot, plan.cities[1].spot, sites.farmstead, sites.mine,
                                      sites.works, sites.harbour, sites.launcher, sites.bureau});
  sites.airstrip = FreeLandNeighbour(world, plan.capital.spot, 4,
                                     {plan.cities[0].spot, plan.cities[1].spot, sites.farmstead, sites.mine,
                                      sites.works, sites.harbour, sites.launcher, sites.bureau, sites.barracks});
  sites.dockyard =
      CoastalNeighbour(world, plan.capital.spot,
                       {sites.works, sites.harbour, sites.launcher, sites.bureau, sites.barracks, sites.airstrip});
  return sites;
}

void AddStructures(CWorld& world, const RegionPlan& plan) {
  const CityPlan& first = plan.cities[0];
  const CityPlan& second = plan.cities[1];
  const Sites sites = SitesOf(world, plan);
  AddStructure(world, plan, unit_type::kCity, plan.capital.spot, plan.capital.name);
  AddStructure(world, plan, unit_type::kCity, first.spot, first.name);
  AddStructure(world, plan, unit_type::kCity, second.spot, second.name);
  AddStructure(world, plan, unit_type::kFarmstead, sites.farmstead, std::string(first.name) + " Farmstead");
  AddStructure(world, plan, unit_type::kMine, sites.mine, std::string(second.name) + " Mine");
  AddStructure(world, plan, unit_type::kWorks, sites.works, std::string(plan.capital.name) + " Works");
  // The capital's harbour, where its troops embark for voyages over the sea.
  if (!SameSpot(sites.harbour, plan.capital.spot))
    AddStructure(world, plan, unit_type::kHarbour, sites.harbour, std::string(plan.capital.name) + " Harbour");
  // The rockets' launcher, and the bureau that keeps agents for missions abroad.
  if (!SameSpot(sites.launcher, plan.capital.spot))
    AddStructure(world, plan, unit_type::kLauncher, sites.launcher, std::string(plan.capital.name) + " Launcher");
  if (!SameSpot(sites.bureau, plan.capital.spot))
    AddStructure(world, plan, unit_type::kBureau, sites.bureau, std::string(plan.capital.name) + " Bureau");
  // The capital's barracks, the base where its ground units are raised.
  if (!SameSpot(sites.barracks, plan.capital.spot))
    AddStructure(world, plan, unit_type::kBarracks, sites.barracks, std::string(plan.capital.name) + " Barracks");
  // The airstrip beside the capital, where the region's new aircraft stand.
  if (!SameSpot(sites.airstrip, plan.capital.spot))
    AddStructure(world, plan, unit_type::kAirstrip, sites.airstrip, std::string(plan.capital.name) + " Airstrip");
  // The dockyard on the capital's shore, where the region's new ships are fitted out.
  if (!SameSpot(sites.dockyard, plan.capital.spot))
    AddStructure(world, plan, unit_type::kDockyard, sites.dockyard, std::string(plan.capital.name) + " Dockyard");
}

void AddStandingArmy(CWorld& world, const RegionPlan& plan, int firstOrdinal) {
  for (const StandingArmy& army : kStandingArmies) {
    if (army.region != plan.id) continue;
    HexSpot rivalCapital{};
    for (const RegionPlan& other : RegionPlans())
      if (other.id == army.rival) rivalCapital = other.capital.spot;
    std::vector<HexSpot> land;
    for (int16_t row = 0; row < static_cast<int16_t>(kMapHeight); ++row)
      for (int16_t column = 0; column < static_cast<int16_t>(kMapWidth); ++column) {
        const HexSpot spot{column, row};
        const uint32_t cell = static_cast<uint32_t>(row) * kMapWidth + static_cast<uint32_t>(column);
        const bool city = SameSpot(spot, plan.capital.spot) || SameSpot(spot, plan.cities[0].spot) ||
                          SameSpot(spot, plan.cities[1].spot);
        if (!city && !IsWater(world, spot) && world.map.Cell(cell)->owner == plan.id) land.push_back(spot);
      }
    std::stable_sort(land.begin(), land.end(),
                     [&](HexSpot a, HexSpot b) { return HexDistance(a, rivalCapital) > HexDistance(b, rivalCapital); });
    const std::string people = std::string(plan.people) + " ";
    for (int n = 0; n < army.units && !land.empty(); ++n) {
      const HexSpot spot = land[static_cast<size_t>(n / kArmyPerHex) % land.size()];
      const int ordinal = firstOrdinal + n;
      AddUnit(world, plan, unit_type::kInfantry, spot,
              people + Ordinal(ordinal) + " " + world.unitTypes[unit_type::kInfantry].name)
          .rec.serial = static_cast<uint16_t>(ordinal);
    }
  }
}

void AddOrderOfBattle(CWorld& world, const RegionPlan& plan) {
  const std::string people = std::string(plan.people) + " ";
  auto add = [&](uint16_t type, HexSpot spot, int ordinal) {
    AddUnit(world, plan, type, spot, people + Ordinal(ordinal) + " " + world.unitTypes[type].name).rec.serial =
        static_cast<uint16_t>(ordinal);
  };
  add(unit_type::kInfantry, plan.capital.spot, 1);
  add(unit_type::kInfantry, plan.cities[0].spot, 2);
  add(unit_type::kInfantry, plan.cities[1].spot, 3);
  AddStandingArmy(world, plan, 4);
  add(unit_type::kArmour, plan.capital.spot, 1);
  add(unit_type::kArtillery, plan.cities[0].spot, 1);
  // The capital's air base with its fighters, the fleet carrier with its air wing beside the frigate,
  // the rockets on their launcher: a new game's start puts each aircraft aboard what stands on its hex.
  add(unit_type::kAirBase, plan.capital.spot, 1);
  add(unit_type::kFighter, plan.capital.spot, 1);
  add(unit_type::kBomber, plan.cities[1].spot, 1);
  const HexSpot harbour = NearestWater(world, plan.capital.spot);
  add(unit_type::kFrigate, harbour, 1);
  add(unit_type::kSubmarine, harbour, 1);
  add(unit_type::kCarrier, harbour, 1);
  add(unit_type::kCarrierWing, harbour, 1);
  const HexSpot launcher = SitesOf(world, plan).launcher;
  if (!SameSpot(launcher, plan.capital.spot)) add(unit_type::kRocket, launcher, 1);
}

}  // namespace

std::vector<RegionSection> MakeRegions() {
  std::vector<RegionSection> regions;
  for (const RegionPlan& plan : RegionPlans()) {
    RegionSection section;
    section.region = std::make_unique<CRegion>();
    FillRegion(*section.region, plan);
    section.entry.region = section.region.get();
    section.entry.worldAvailText = "*";
    section.entry.armsAvailText = "*";
    regions.push_back(std::move(section));
  }
  return regions;
}

bool PlaceForces(CWorld& world) {
  for (const RegionPlan& plan : RegionPlans()) AddStructures(world, plan);
  std::set<uint32_t> structureHexes;
  bool apart = true;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsStructure()) apart = structureHexes.insert(unit.Position()).second && apart;
    return true;
  });
  for (const RegionPlan& plan : RegionPlans()) AddOrderOfBattle(world, plan);
  return apart;
}

}  // namespace scenario
