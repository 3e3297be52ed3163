// Giving a unit its type: the record is reset to what a fresh unit of the type starts with.
#include <cstring>
#include <mutex>

#include "units/unit_order_setters.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kProducerFlag = 0x1000;     // main flag of a unit whose type has a production row
constexpr uint32_t kCentreTypeFlag2 = 0x1000;  // type flag word 2: a centre structure type
constexpr int kStructureScheduleKind = 4;
constexpr int kCentreScheduleKind = 5;

void ClearTypeDependentFields(UnitRecord& rec, uint32_t day) {
  rec.byte20 = 0;
  rec.sightCountdown = rec.threatCountdown = 0;
  std::memset(rec.byteGroup32, 0, sizeof rec.byteGroup32);
  rec.contactHex = 0;
  StoreUnitField(rec.facing, 0.0f);
  StoreUnitField(rec.facingCopy, 0.0f);
  StoreUnitField(rec.wordGroup72[0], 0u);
  StoreUnitField(rec.wordGroup72[1], 0u);
  rec.lastDirection = rec.launchBatch = 0;
  rec.float92 = rec.float96 = 0.0f;
  for (float& stock : rec.stocks) stock = 0.0f;
  rec.qualityFactors[1] = 0.0f;
  rec.combatBonus = rec.cooldown = 0;
  rec.moveFactor = rec.copyCount = rec.float152 = rec.float156 = 0.0f;
  std::memset(rec.counters, 0, sizeof rec.counters);
  rec.word172 = rec.word174 = 0;
  StoreUnitField(rec.flags, 0u);
  StoreUnitField(rec.moveFlags, 0u);
  rec.tickSpeed = 0.0f;
  rec.velocityX = rec.velocityY = 0;
  rec.outstandingChanges = 0;
  rec.engagedColumn = rec.engagedRow = 0;
  rec.targetUnit = rec.stackNext = 0;
  StoreUnitField(rec.carrier, 0u);
  StoreUnitField(rec.stateFlags, 0u);
  rec.bytes394[0] = rec.bytes394[1] = 0;
  rec.serial = 0;
  rec.word36 = day;
  rec.qualityFactors[0] = rec.qualityFactors[2] = 0.7f;
}

}  // namespace

void CUnitList::SetType(CWorld& world, bool confirmed, int typeNumber, uint8_t position) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const bool wasInRefit = (rec.confirmedOrders.word[12] & order_word12::kRefit) != 0;
  // A number outside the table names no type: the unit is emptied.
  if (typeNumber < 0 || static_cast<size_t>(typeNumber) >= world.unitTypes.size()) typeNumber = 0;
  StoreUnitField(rec.typeNumber, static_cast<uint16_t>(typeNumber));
  StoreUnitField(type, static_cast<const UnitType*>(&world.unitTypes[static_cast<size_t>(typeNumber)]));
  paths[0].reset();
  paths[1].reset();
  ClearTypeDependentFields(rec, world.gameState.currentDay);

  if (!confirmed) SetUnitFlags(rec.flags, unit_flags::kHeldBack);
  if (type->typeFlags & unit_type_flags::kStructure) SetUnitFlags(rec.flags, unit_flags::kStructure);
  world.NoteNewOwnerOnHex(*this);  // a structure retyped into a unit that stands on its hex as others do
  if (type->typeFlags & unit_type_flags::kPooled) SetUnitFlags(rec.flags, unit_flags::kCarried);
  if (type->typeFlags2 & unit_type_flags2::kProducer) SetUnitFlags(rec.flags, kProducerFlag);
  rec.typeClass = type->classIndex;
  rec.category = type->category;
  const int branch = BranchOfType(*type);
  StoreUnitField(rec.branch, static_cast<uint8_t>(branch));
  rec.attack = rec.defence = 0.0f;
  StoreUnitField(rec.positionByte, position);

  UnitOrders& orders = confirmed ? rec.confirmedOrders : rec.workingOrders;
  CopyOrders(orders, UnitOrders{});
  // A refitting unit that is emptied or retyped leaves its owner's refit count.
  if (confirmed) CountRefit(world, *this, wasInRefit);
  StoreOrderWord(orders, order_word::kDeployment, order_word15::kReserve | order_word15::kUnderRepair);
  SetOrderByteValue(orders, kOrderByte3, IsStructure() ? 31 : 15);

  rec.strength = 0.0f;
  rec.fullStrength = 1.0f;
  RepairCost() = type->baseValue;

  if (IsStructure()) {
    for (uint32_t& word : rec.spotted.words) StoreUnitField(word, ~0u);
    if (scheduleEntry != nullptr) scheduleEntry->spotted = rec.spotted;
  }

  // The flag words were just cleared, so the unit is not dead here: it always moves lists.
  if (confirmed && typeNumber != 0) {
    LeaveSchedule(*this);
    const int kind = (type->typeFlags2 & kCentreTypeFlag2) ? kCentreScheduleKind : kStructureScheduleKind;
    if (UnitScheduleList* list = world.schedules.List(0, rec.owner, kind)) list->Add(*this);
    if (rec.outstandingChanges == 0) CopyOrders(rec.workingOrders, rec.confirmedOrders);
  }
}
