#include "units/deploy_new_units.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "units/hex_entry.h"
#include "units/unit_combat_fields.h"
#include "units/unit_region_counts.h"
#include "units/unit_removal.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_type_value.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr float kReadyQualityA = 1.2f;
constexpr float kReadyQualityB = 5.0f;
constexpr float kReadySteady = 1.0f;
constexpr uint32_t kMissionStateFlag = 0x20000000;
constexpr float kMissionFacing = 4.0f * 3.14159265358979f / 3.0f;

bool CarriesProducts(const CUnitList& unit) { return unit.rec.branch == 1 || unit.rec.branch == 3; }

void MakeReady(CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  QualityA(rec) = kReadyQualityA;
  QualityB(rec) = kReadyQualityB;
  QualityC(rec) = kReadySteady;
  QualityEField(rec) = kReadySteady;
  SupplyStock(rec) = unit.type->supplyCapacity * rec.strength;
  if (CarriesProducts(unit)) ProductStock(rec) = unit.type->productNeed * rec.strength;
}

}  // namespace

CUnitList* NewUnitOfType(CWorld& world, int region, int typeNumber, uint32_t hex, float strength) {
  if (typeNumber <= 0 || static_cast<size_t>(typeNumber) >= world.unitTypes.size()) return nullptr;
  auto created = std::make_unique<CUnitList>();
  created->rec.id = world.DrawObjectId();
  created->rec.owner = static_cast<uint8_t>(region);
  created->rec.column = static_cast<int16_t>(HexColumn(hex));
  created->rec.row = static_cast<int16_t>(HexRow(hex));
  CUnitList* unit = world.AddUnit(std::move(created));
  unit->SetType(world, true, typeNumber, 0);
  UnitRecord& rec = unit->rec;
  ClearOrderBits(rec.confirmedOrders, w::kDeployment, order_word15::kReserve | order_word15::kUnderRepair);
  if (hex == 0) SetOrderBits(rec.confirmedOrders, w::kDeployment, order_word15::kReserve);
  StoreOrderWord(rec.confirmedOrders, w::kMask, 0);
  rec.strength = rec.fullStrength = strength;
  unit->RepairCost() = 0.0f;
  return unit;
}

CUnitList* DeployNewUnits(CWorld& world, int region, int typeNumber, int count, uint32_t hex, bool fullReadiness,
                          std::vector<CUnitList*>* made) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const std::optional<uint32_t> cell = hex != 0 ? world.map.CellIndexOf(hex) : std::nullopt;
  if ((hex != 0 && !cell) || typeNumber <= 0 || static_cast<size_t>(typeNumber) >= world.unitTypes.size() ||
      world.PlayerRegion(region) == nullptr)
    return nullptr;
  const UnitType& type = world.unitTypes[static_cast<size_t>(typeNumber)];
  // A class without its default strength makes units of one element: a unit of strength 0 would
  // stand on the map as a wreck that neither fights nor counts.
  const float classScale = UnitTypeClassScale(world, type);
  const float scale = std::isfinite(classScale) && classScale > 0.0f ? classScale : 1.0f;
  // A type spent on its strike comes as one unit of the whole count.
  const bool inOneGo = (type.typeFlags & unit_type_flags::kPooled) != 0;
  const int units = inOneGo ? (count > 0 ? 1 : 0) : count;
  const float strength = inOneGo ? scale * static_cast<float>(count) : scale;

  CUnitList* last = nullptr;
  for (int i = 0; i < units; ++i) {
    CUnitList* unit = NewUnitOfType(world, region, typeNumber, hex, strength);
    FileUnit(world, *unit);
    // The hex takes the unit as it takes any unit that arrives, fighting and all; one that dies there
    // was never the region's.
    if (hex != 0 && (!EnterHex(world, *unit, hex, 0) || !unit->IsLive())) continue;
    if (hex == 0)
      MoveReserveEntryCounts(world, *unit, -1, region);
    else
      AddLiveUnitCount(world, *unit, region, 1);
    if (fullReadiness) MakeReady(*unit);
    unit->RecomputeCombatValues();
    EndUnitOrders(world, *unit);
    if (typeNumber == kMissionUnitType) {
      // Bound to the base it is made at: a base-bound unit without a base leaves the game.
      SetUnitFlags(unit->rec.flags, unit_flags::kBaseBound);
      StoreOrderWord(unit->rec.confirmedOrders, w::kBaseHex, hex);
      SetUnitFlags(unit->rec.stateFlags, kMissionStateFlag);
      StoreUnitField(unit->rec.facing, kMissionFacing);
      StoreUnitField(unit->rec.facingCopy, kMissionFacing);
    }
    CopyOrders(unit->rec.workingOrders, unit->rec.confirmedOrders);
    if (made != nullptr) made->push_back(unit);
    last = unit;
  }
  return last;
}
