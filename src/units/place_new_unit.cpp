/*
 * Tests whether a region may put a structure on a hex and, unless only asked to check, puts it
 * there. The unconfirmed pass makes a unit and fills its working orders; the confirmed pass
 * repeats the tests, takes up the held-back unit by id and fills its confirmed orders, or removes
 * it when a test now fails. Decide chooses the side and the centre type, SiteAllows judges the
 * terrain for that centre, and missing pieces are posted as commands of their own. PlaceNewUnit
 * holds the units lock throughout.
 */
#include "units/place_new_unit.h"

#include <array>
#include <bit>
#include <memory>

#include "platform/debug_trace.h"
#include "units/hex_capture.h"
#include "units/hex_links.h"
#include "units/structure_support.h"
#include "units/unit_order_setters.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kTerrainFlagWater = 0x1;
constexpr uint8_t kCoveredHex = 2;
// Limits how many placement commands may be nested inside one another while Decide posts missing
// pieces.
constexpr int kDeepestPiecePost = 8;  // coverage from which any type may be placed
// Bits of a type's placement byte: which automatic centre a side structure needs, and whether the
// type stands only off built-up land.
constexpr uint8_t kPlacesCentre2 = 0x1;
constexpr uint8_t kPlacesCentre3 = 0x2;
constexpr uint8_t kPlacesCentre6 = 0x4;  // also: a centre of this kind claims a hex of a region it controls
constexpr uint8_t kPlacesCentre4 = 0x8;  // also: never on a city or a built-up hex

bool IsCentreType(int number, const UnitType& type) {
  return number == kJunctionUnitType || (type.typeFlags2 & unit_type_flags2::kCentreType) != 0;
}

const UnitType* TypeAt(const CWorld& world, int number) {
  return number > 0 && static_cast<size_t>(number) < world.unitTypes.size() ? &world.unitTypes[number] : nullptr;
}

// A live structure counts in the confirmed pass only once the confirmed copy has it.
bool CountsAsStanding(const CUnitList& unit, bool confirmed) {
  return unit.IsLive() && unit.IsStructure() && !(confirmed && unit.IsHeldBack());
}

CUnitList* LiveCentre(CWorld& world, uint32_t cell, bool confirmed) {
  CUnitList* centre = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!CountsAsStanding(unit, confirmed) || unit.rec.positionByte != kHexCentrePosition) return true;
    centre = &unit;
    return false;
  });
  return centre;
}

// The held-back test matters as much as the id: a unit that is already confirmed is not found, so
// it can be neither filled again nor discarded.
CUnitList* HeldBackUnit(CWorld& world, uint32_t cell, uint32_t id) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (unit.rec.id != id || !unit.IsHeldBack()) return true;
    found = &unit;
    return false;
  });
  return found;
}

// `free` stays equal to the number of false entries in `taken`, and `missing` keeps just the
// prerequisites that no standing side structure has met.
struct SideScan {
  std::array<bool, kHexCentrePosition> taken{};
  int free = kHexCentrePosition;
  int missingPrerequisites = 0;
  std::array<int, 2> missing{};  // the prerequisite types not standing yet, 0 for none
  bool duplicate = false;
};

SideScan ScanSides(CWorld& world, uint32_t cell, bool confirmed, int typeNumber, const UnitType& type) {
  SideScan scan;
  for (int k = 0; k < 2; ++k) scan.missing[k] = type.prerequisiteTypes[k];
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    const uint8_t side = unit.rec.positionByte;
    if (!CountsAsStanding(unit, confirmed) || side >= kHexCentrePosition) return true;
    if (!scan.taken[side]) --scan.free;
    scan.taken[side] = true;
    for (int& missing : scan.missing)
      if (missing != 0 && unit.rec.typeNumber == missing) missing = 0;
    if (unit.rec.typeNumber == typeNumber) scan.duplicate = true;
    return true;
  });
  for (int missing : scan.missing)
    if (missing != 0) ++scan.missingPrerequisites;
  return scan;
}

// Missing pieces are posted only by the machine that plays or runs the region.
bool PostsForRegion(CWorld& world, int region) {
  const CRegion* placing = world.PlayerRegion(region);
  return placing != nullptr && ActsForRegion(world, region, *placing);
}

// Posted from the unconfirmed pass, which runs inside the post of its own command: the
// command-queue lock is already held, so taking it again keeps the lock order.
void PostPlaceUnit(CWorld& world, int region, uint32_t cell, int typeNumber) {
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, command_code::kPlaceUnit, region);
  if (command == nullptr) return;
  command->rec.arg0 = CellPosition(world.map, cell);
  command->rec.arg1 = typeNumber;
  // The strength travels as the bit pattern of the float (0x3F800000 for 1.0f), because the
  // argument is an integer.
  command->rec.arg2 = std::bit_cast<int32_t>(1.0f);
  CGameCommand::Post(world, std::move(command), true);
}

// Product supply on the hex: the type passes when, for one product it needs, what the hex's
// producers already draw stays below what the hex yields.
bool HexSuppliesProducts(CWorld& world, uint32_t cell, bool confirmed, const UnitType& type) {
  // Only a producer without kOwnDemand is tested; any other type passes, and so does every type in
  // a world without an economy table.
  const bool drawsOnHex = (type.typeFlags2 & unit_type_flags2::kProducer) != 0 &&
                          (type.typeFlags2 & unit_type_flags2::kOwnDemand) == 0 && type.production != nullptr;
  if (!drawsOnHex || world.economy == nullptr) return true;
  std::array<float, kProductCount> demandA{};
  std::array<float, kProductCount> demandB{};
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    constexpr uint32_t kProducerUnit = 0x1000;
    if ((unit.rec.flags & kProducerUnit) == 0 || !unit.IsLive() || (confirmed && unit.IsHeldBack()) ||
        unit.type == nullptr || unit.type->production == nullptr)
      return true;
    std::array<float, kProductCount>& demand =
        (unit.type->typeFlags2 & unit_type_flags2::kOwnDemand) != 0 ? demandB : demandA;
    for (int k = 0; k < kProductCount; ++k) demand[k] += (*unit.type->production)[k];
    return true;
  });
  const uint16_t levels = HexResourceLevels(*world.map.ValueEntry(cell));
  const WorldEconomyTable& economy = *world.economy;
  for (int k = 0; k < kProductCount; ++k) {
    if (!((*type.production)[k] > 0.0f)) continue;
    // Each product has two bits, lowest product first: levels of binary 0110 give code 2 for
    // product 0 and code 1 for product 1.
    const int code = levels >> (2 * k) & 3;
    const float supply = economy.hexResMults[4 + code];
    const float extra = (economy.rows[k].terrainFlags & 0x1) != 0 ? economy.hexResMults[code] : 0.0f;
    // With a supply of 4, an extra of 1, demandA 2 and demandB 0.5 the load is 0.5 + 3 = 3.5 and
    // the type passes. With demandA 5 the second part is held at 4, the load is 4.5 and this
    // product does not let it pass.
    const float load = demandB[k] + (demandA[k] <= supply ? demandA[k] + extra : supply);
    if (load < supply) return true;
  }
  return false;
}

bool HasWaterNeighbour(CWorld& world, uint32_t cell) {
  const uint32_t position = CellPosition(world.map, cell);
  for (int direction = 0; direction < kDirectionCount; ++direction) {
    const HexCell* neighbour = world.map.CellAt(world.map.Neighbour(position, direction));
    if (neighbour == nullptr || neighbour->TerrainIndex() >= world.terrainTypes.size()) continue;
    if ((world.terrainTypes[neighbour->TerrainIndex()].terrainFlags & kTerrainFlagWater) != 0) return true;
  }
  return false;
}

bool NeedsWater(const CWorld& world, const UnitType& type) {
  if ((type.typeFlags2 & unit_type_flags2::kNeedsWaterNeighbour) != 0) return true;
  // Goes one step deep: prerequisites of a prerequisite are not looked at.
  for (uint16_t prerequisite : type.prerequisiteTypes) {
    const UnitType* needed = TypeAt(world, prerequisite);
    if (needed != nullptr && (needed->typeFlags2 & unit_type_flags2::kNeedsWaterNeighbour) != 0) return true;
  }
  return false;
}

// The site tests, made on the centre type that the structure will stand with.
bool SiteAllows(CWorld& world, uint32_t cell, int region, const UnitType& centre, const UnitType& type, int typeNumber,
                bool checkOnly) {
  const HexCell& hex = *world.map.Cell(cell);
  if (NeedsWater(world, centre) && !HasWaterNeighbour(world, cell)) return false;
  const size_t terrain = hex.TerrainIndex();
  const bool builtUp = (terrain < world.terrainTypes.size() && world.terrainTypes[terrain].values12[0] != 0) ||
                       (hex.LoadCellFlags() & hex_cell_flags::kCity) != 0;
  // A centre with bit 0x8 is refused on built-up land and taken on open land. Without that bit it
  // may stand on built-up land, and on open land only if it has a terrain requirement or needs a
  // water neighbour.
  if (builtUp) {
    if (centre.placementByte & kPlacesCentre4) return false;
  } else if (centre.terrainRequirement == 0 && (centre.typeFlags2 & unit_type_flags2::kNeedsWaterNeighbour) == 0 &&
             (centre.placementByte & kPlacesCentre4) == 0) {
    return false;
  }
  // Coverage is judged only when checking, and on the structure's own type instead of the
  // centre's. The placing passes do not repeat it, so a caller has to check beforehand if coverage
  // is to count.
  if (checkOnly && !world.mapEditing && hex.coverage < kCoveredHex &&
      (type.typeFlags2 & unit_type_flags2::kAnyCoverage) == 0) {
    const bool supportedCentre =
        IsCentreType(typeNumber, type) && StructureSupportAt(world, cell, region).weight > 1.0f;
    if (!supportedCentre) return false;
  }
  return true;
}

// What the placement decided before any unit is touched: the position, and the centre type that
// the site tests judge.
struct Placement {
  bool allowed = false;
  uint8_t position = kHexCentrePosition;
  int centreType = 0;
};

Placement Decide(CWorld& world, uint32_t cell, bool confirmed, int region, int typeNumber, const UnitType& type,
                 bool checkOnly, uint8_t requested) {
  Placement placement;
  if (IsCentreType(typeNumber, type)) {
    // One live centre per hex. The requested side is ignored for a centre, which keeps the default
    // centre position.
    if (LiveCentre(world, cell, confirmed) != nullptr) return placement;
    placement.centreType = typeNumber;
    placement.allowed = true;
    return placement;
  }
  const SideScan scan = ScanSides(world, cell, confirmed, typeNumber, type);
  // Sides are kept for the prerequisites still to come: with 3 sides free and 2 missing, one is
  // left and the test passes; with 2 free it fails.
  if (scan.free == 0 || scan.free - scan.missingPrerequisites < 1) return placement;
  if ((type.typeFlags2 & unit_type_flags2::kOnePerHex) != 0 && scan.duplicate) return placement;
  int automaticCentre = 0;
  if (const CUnitList* centre = LiveCentre(world, cell, confirmed)) {
    // A centre carries a side structure when they share a placement bit: 0x3 goes with 0x2, but
    // 0x1 does not.
    if (centre->type == nullptr || !IsCentreType(centre->rec.typeNumber, *centre->type) ||
        (centre->type->placementByte & type.placementByte) == 0)
      return placement;
    placement.centreType = centre->rec.typeNumber;
  } else {
    // May be 0 when the type sets none of the placement bits; no centre is then posted, and
    // PlaceNewUnit judges the site by type 0.
    automaticCentre = AutomaticCentreType(type.placementByte);
    const UnitType* centreType = TypeAt(world, automaticCentre);
    if (centreType != nullptr && (centreType->typeFlags2 & unit_type_flags2::kNoAutomaticCentre) != 0) return placement;
    placement.centreType = automaticCentre;
  }
  // A check must change nothing, and the confirmed pass would post the same pieces a second time,
  // so only the unconfirmed placing pass posts.
  if (!confirmed && !checkOnly && PostsForRegion(world, region)) {
    // Each post runs its own unconfirmed pass at once, which may post the pieces it misses in turn.
    // Prerequisites that name each other (damaged data) would post without end: the chain stops.
    thread_local int postingDepth = 0;
    if (postingDepth < kDeepestPiecePost) {
      ++postingDepth;
      // The centre goes first, because each prerequisite runs its own Decide at once and could
      // otherwise find no centre and post one itself.
      if (automaticCentre != 0) PostPlaceUnit(world, region, cell, automaticCentre);
      for (int missing : scan.missing)
        if (missing != 0) PostPlaceUnit(world, region, cell, missing);
      --postingDepth;
    } else {
      DebugTrace("structure of type %d: its prerequisites go deeper than %d: not posted\n", typeNumber,
                 kDeepestPiecePost);
    }
  }
  placement.position = requested;
  if (requested >= kHexCentrePosition || scan.taken[requested]) {
    placement.position = 0;
    while (scan.taken[placement.position]) ++placement.position;
  }
  placement.allowed = true;
  return placement;
}

CUnitList* NewUnitRecord(CWorld& world, uint32_t cell, uint32_t id) {
  auto created = std::make_unique<CUnitList>();
  const uint32_t position = CellPosition(world.map, cell);
  created->rec.id = id;
  created->rec.column = static_cast<int16_t>(HexColumn(position));
  created->rec.row = static_cast<int16_t>(HexRow(position));
  return world.AddUnit(std::move(created));
}

// A centre that claims its hex takes a hex of a region that the placing region controls.
void ClaimControlledHex(CWorld& world, uint32_t cell, int region, int typeNumber, const UnitType& type) {
  if (world.mapEditing || !IsCentreType(typeNumber, type) || (type.placementByte & kPlacesCentre6) == 0) return;
  const CRegion* holder = world.PlayerRegion(world.map.Cell(cell)->LoadOwner());
  const CRegion* placing = world.PlayerRegion(region);
  // A parentRegion of 0 never matches. The hex must belong to another region whose parent is the
  // placing region; hexes of other holders keep their owner here.
  if (holder != nullptr && placing != nullptr && holder != placing && holder->parentRegion != 0 &&
      holder->parentRegion == placing->regionId)
    CaptureHex(world, cell, region, false, 15, 0, true, false);
}

}  // namespace

// The highest of the four bits wins, so 0x5 gives 21006 and 0x9 gives 21004.
int AutomaticCentreType(uint8_t placement) {
  if (placement & kPlacesCentre4) return 21004;
  if (placement & kPlacesCentre6) return 21006;
  if (placement & kPlacesCentre3) return 21003;
  if (placement & kPlacesCentre2) return 21002;
  return 0;
}

int PlaceNewUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t id, int region, int typeNumber, float strength,
                 bool checkOnly, bool complete, uint8_t position) {
  // The units lock keeps the tests and the placement one step against the other pass.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  HexCell* hex = world.map.Cell(cell);
  const UnitType* type = TypeAt(world, typeNumber);
  if (hex == nullptr || type == nullptr) {
    DebugTrace("structure of type %d refused: %s\n", typeNumber, hex == nullptr ? "no such hex" : "no such type");
    return 0;
  }
  const auto refuse = [&] {
    // Only the confirmed pass has a unit of the earlier pass to clear away; a check leaves
    // everything as it is.
    if (confirmed && !checkOnly) DiscardWorkingPassUnit(world, cell, id);
    return 0;
  };
  if (!RegionMayBuildOnHex(world, *hex, region)) return refuse();
  const Placement placement = Decide(world, cell, confirmed, region, typeNumber, *type, checkOnly, position);
  if (!placement.allowed) return refuse();
  // Supply is tested only when checking, so there is nothing to discard and a plain 0 is enough.
  if (checkOnly && !HexSuppliesProducts(world, cell, confirmed, *type)) return 0;
  // Entry 0 is used when no centre type was found; it exists, since `type` came from a higher
  // index of the same table.
  const UnitType& centre =
      world.unitTypes[static_cast<size_t>(TypeAt(world, placement.centreType) != nullptr ? placement.centreType : 0)];
  if (!SiteAllows(world, cell, region, centre, *type, typeNumber, checkOnly)) return refuse();
  if (checkOnly) return 1;

  // When no held-back unit with this id is on the hex, the confirmed pass makes the unit itself
  // under the same id.
  CUnitList* unit = confirmed ? HeldBackUnit(world, cell, id) : nullptr;
  if (unit == nullptr) unit = NewUnitRecord(world, cell, id);
  if (confirmed) ClaimControlledHex(world, cell, region, typeNumber, *type);
  StoreUnitField(unit->rec.owner, static_cast<uint8_t>(region));
  unit->SetType(world, confirmed, typeNumber, placement.position);
  UnitOrders& orders = confirmed ? unit->rec.confirmedOrders : unit->rec.workingOrders;
  ClearOrderBits(orders, 15, order_word15::kReserve);
  unit->SetFullStrength(confirmed, strength);
  if (complete) {
    unit->SetStrength(confirmed, strength);
    unit->SetOrderFlag31(world, confirmed, false);
    unit->SetActiveState(world, confirmed, false, false);
  } else {
    // An incomplete structure has its full strength set but starts at strength 0.
    unit->SetStrength(confirmed, 0.0f);
    unit->SetOrderFlag31(world, confirmed, true);
  }
  world.InsertUnitOnHex(cell, *unit);
  CountOrderChange(*unit, confirmed);
  return 1;
}

// Does nothing when the unit is absent or already confirmed. PlaceNewUnit calls it with the units
// lock held, which works because the mutex is recursive.
void DiscardWorkingPassUnit(CWorld& world, uint32_t cell, uint32_t id) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  if (CUnitList* left = HeldBackUnit(world, cell, id)) world.RemoveUnit(left);
}
