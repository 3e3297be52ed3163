#include "units/strike_services.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "units/deploy_new_units.h"
#include "units/hex_entry.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_cooldown.h"
#include "units/unit_fire.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_region_counts.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_speed.h"
#include "world/command_codes.h"
#include "world/command_outbox.h"
#include "world/game_command.h"
#include "world/hex_distance.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kCarrierLaunching = 0x8000;      // order word 11 of the carrier: a wave is out
constexpr uint32_t kSetsOutFromCarrier = 0x800;     // order word 11: the target order comes from the carrier
constexpr uint32_t kHeadingForCarrier = 0x1000000;  // unit flag: its base is a carrier (order word 8)
constexpr uint32_t kPlanOnArrival = 0x800;          // move flag: the arrival plans the next step
constexpr uint32_t kHoldTarget = 0x200;             // order word 11: keeps its target when it cannot strike
constexpr uint32_t kStrikeWeapon = 0x4;             // typeFlags: searches the target hex itself
constexpr int kWaveCap = 10;
constexpr float kPracticePerLaunch = 0.001f;

// The target unit, when it may be struck: alive, typed, on the map and not carried, seen by the
// unit's owner, and one the relations let the unit fire at.
CUnitList* StrikableTarget(CWorld& world, CUnitList& unit, uint32_t identity) {
  CUnitList* target = identity != 0 ? world.UnitByIdentity(identity) : nullptr;
  if (target == nullptr || !target->IsLive() || target->type == nullptr || InReserve(target->rec) ||
      target->rec.carrier != 0)
    return nullptr;
  if (!AttackerSees(world, unit, *target) || !MayFireAt(world, unit, *target)) return nullptr;
  return target;
}

// The target hex's holder when it is at war with the owner.
bool HexHolderAtWar(CWorld& world, uint32_t hex, int owner) {
  const HexCell* cell = world.map.CellAt(hex);
  if (cell == nullptr) return false;
  const CRegion* holder = world.PlayerRegion(cell->LoadOwner());
  return holder != nullptr && holder->HasRelation(true, owner, relation_mask::kAtWar);
}

// Whether the target is one the unit may launch at now, from its reference hex.
bool TargetInReach(CWorld& world, CUnitList& unit, uint32_t reference) {
  const UnitOrders& orders = unit.rec.confirmedOrders;
  const uint32_t targetHex = orders.word[w::kTargetHex];
  const uint32_t identity = orders.word[w::kTargetUnit];
  CUnitList* target = StrikableTarget(world, unit, identity);
  if (identity != 0 && target == nullptr) return false;
  const uint32_t aim = target != nullptr ? target->Position() : targetHex;
  if (aim == 0) return false;
  const uint32_t distance = HexStepDistance(world.map, reference, aim);
  if (distance == UINT32_MAX || distance > static_cast<uint32_t>(std::max(unit.rec.rangeEstimate, 0))) return false;
  if (target != nullptr) return true;
  if ((unit.type->typeFlags & kStrikeWeapon) != 0) {
    const std::optional<uint32_t> cell = world.map.CellIndexOf(aim);
    HexUnitQuery any;
    any.category = -1;
    any.relationMask = kAnyRelation;
    return cell && FindHexUnits(world, *cell, any) == 0;
  }
  return HexHolderAtWar(world, aim, unit.rec.owner);
}

// The carrier's batch for this launch: a new wave when the last one is spent.
int TakeFromBatch(CUnitList& carrier, int most, float available) {
  UnitRecord& k = carrier.rec;
  SetOrderBits(k.confirmedOrders, w::kKinds, kCarrierLaunching);
  ClearUnitFlags(k.flags, unit_flags::kOnCarrier);
  if (k.launchBatch == 0)
    k.launchBatch = static_cast<uint8_t>(WaveSize(k.strength, carrier.type != nullptr ? carrier.type->capacity : 0.0f));
  const int elements = static_cast<int>(std::lround(available));
  const int n = std::max(std::min({most, static_cast<int>(k.launchBatch), elements}), 0);
  k.launchBatch = static_cast<uint8_t>(k.launchBatch - n);
  if (k.launchBatch == 0) {
    if (carrier.type != nullptr && carrier.type->supplyCapacity > 0.0f)
      SetCooldownOnEntry(carrier);
    else
      k.cooldown = 0;
  }
  QualityB(k) += kPracticePerLaunch;
  ClearUnitFlags(k.flags, unit_flags::kFullySupplied);
  return n;
}

// The wave: a unit of the pool's type and qualities with `n` elements, fuelled and supplied, based
// on the carrier it returns to.
CUnitList* MakeWave(CWorld& world, CUnitList& pool, CUnitList& carrier, int n) {
  CUnitList* wave =
      NewUnitOfType(world, pool.rec.owner, pool.rec.typeNumber, carrier.Position(), static_cast<float>(n));
  if (wave == nullptr) return nullptr;
  UnitRecord& rec = wave->rec;
  for (int q = 0; q < 3; ++q) rec.qualityFactors[q] = pool.rec.qualityFactors[q];
  QualityEField(rec) = QualityEField(pool.rec);
  SupplyStock(rec) = wave->type->supplyCapacity * rec.strength;
  ProductStock(rec) = wave->type->productNeed * rec.strength;
  wave->RecomputeCombatValues();
  FileUnit(world, *wave);
  return wave;
}

// A struck region that was not at war with the owner: it marks the owner, and when its computer
// player runs here it answers with a declaration of war, posted or queued in `declarations`.
void NoteStrikeOnRegion(CWorld& world, int owner, uint32_t hex, CommandOutbox* declarations) {
  const HexCell* cell = world.map.CellAt(hex);
  if (cell == nullptr) return;
  const int holder = cell->LoadOwner();
  CRegion* struck = holder != owner ? world.PlayerRegion(holder) : nullptr;
  if (struck == nullptr || struck->HasRelation(true, owner, relation_mask::kAtWar | relation_mask::kAllied)) return;
  struck->incidentSetB.Add(owner);
  if (struck->status != region_status::kActiveComputer || !ActsForRegion(world, holder, *struck)) return;
  auto declaration = CGameCommand::Init(world, command_code::kDeclareWar, holder);
  declaration->rec.arg1 = owner;
  if (declarations != nullptr)
    declarations->Queue(std::move(declaration));
  else
    CGameCommand::Post(world, std::move(declaration), true);
}

}  // namespace

CUnitList* StrategicForceUnit(CWorld& world, int region) {
  const CRegion* owner = world.PlayerRegion(region);
  if (owner == nullptr || owner->commandUnitId == 0) return nullptr;
  CUnitList* unit = world.FindUnitById(owner->commandUnitId);
  return unit != nullptr && unit->rec.owner == region ? unit : nullptr;
}

int WaveSize(float carrierStrength, float capacityPerElement) {
  const float size = std::max(carrierStrength * 0.5f, capacityPerElement * carrierStrength / 24.0f);
  return std::clamp(static_cast<int>(std::lround(size)), 1, kWaveCap);
}

int UpdateCarried(CWorld& world, CUnitList& unit, int most, CommandOutbox* declarations) {
  UnitRecord& rec = unit.rec;
  CUnitList* carrier = rec.carrier != 0 ? world.UnitByIdentity(rec.carrier) : nullptr;
  if (carrier == nullptr || unit.type == nullptr || !BoardMaskAdmits(*unit.type, *carrier) || !(rec.strength >= 1.0f))
    return 0;
  const UnitRecord& k = carrier->rec;
  const uint32_t carrierBase = k.confirmedOrders.word[w::kBaseHex];
  const uint32_t reference = k.branch == 1 && carrierBase != 0 ? carrierBase : carrier->Position();
  UnitOrders& orders = rec.confirmedOrders;
  if (orders.word[w::kTargetUnit] == 0 && orders.word[w::kTargetHex] == 0) {
    StoreOrderWord(orders, w::kTargetUnit, k.confirmedOrders.word[w::kTargetUnit]);
    StoreOrderWord(orders, w::kTargetHex, k.confirmedOrders.word[w::kTargetHex]);
    SetOrderBits(orders, w::kKinds, k.confirmedOrders.word[w::kKinds] & kSetsOutFromCarrier);
  }
  if (!TargetInReach(world, unit, reference)) {
    if ((orders.word[w::kKinds] & kHoldTarget) == 0) {
      ChangeToNoTarget(unit, true);
      RefreshWorkingOrders(world, unit);
    }
    return 0;
  }
  const int n = TakeFromBatch(*carrier, most, rec.strength);
  if (n == 0) return 0;
  rec.strength -= static_cast<float>(n);
  if (rec.strength < 1.0f) rec.strength = 0.0f;
  unit.RecomputeCombatValues();
  const uint32_t identity = orders.word[w::kTargetUnit];
  const CUnitList* target = identity != 0 ? world.UnitByIdentity(identity) : nullptr;
  const uint32_t aim = target != nullptr ? target->Position() : orders.word[w::kTargetHex];
  CUnitList* wave = MakeWave(world, unit, *carrier, n);
  if (wave == nullptr) return n;
  UnitOrders& waveOrders = wave->rec.confirmedOrders;
  // The wave flies under the pool's settings: its target kinds and its speed and stance.
  StoreOrderWord(waveOrders, w::kByte3Word, orders.word[w::kByte3Word]);
  StoreOrderWord(waveOrders, w::kSettings, orders.word[w::kSettings]);
  StoreOrderWord(waveOrders, w::kBaseHex, carrier->Position());
  StoreOrderWord(waveOrders, w::kSecondUnit, k.storedIdentity);
  SetUnitFlags(wave->rec.flags, kHeadingForCarrier);
  if (!EnterHex(world, *wave, carrier->Position(), 0) || !wave->IsLive()) return n;
  AddLiveUnitCount(world, *wave, wave->rec.owner, 1);
  // The wave aims at the pool's target unit; a target hex of its own would make it strike the hex
  // instead of searching for the enemies around its way.
  StoreOrderWord(waveOrders, w::kTargetUnit, identity);
  RedirectToHex(world, *wave, aim, false, true);
  // Over the target the wave does not stay: its arrival plans the way back to its carrier.
  SetUnitFlags(wave->rec.moveFlags, kPlanOnArrival);
  NoteStrikeOnRegion(world, rec.owner, aim, declarations);
  return n;
}
