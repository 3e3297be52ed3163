/*
 * Turns an enemy unit into requests for units against it, pushed as capture notices to one region.
 * NotifyHexOwnerAi fills an EnemyAsk from the intruder and its cell, then AskAiForUnitsAgainst
 * picks the kinds and the priority by category.
 */
#include "units/hex_owner_notice.h"

#include <optional>

#include "units/capture_context.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr uint32_t kUnitsAsked = 24;
constexpr uint16_t kAgainstGround = 2;
constexpr uint16_t kAgainstGroundSecond = 4;
constexpr uint16_t kAgainstNaval = 7;
constexpr uint16_t kAgainstAir = 11;
constexpr uint32_t kGroundPriority = 1500;
constexpr int16_t kIntruderAirPriority = 2000;
constexpr int16_t kIntruderNavalPriority = 1000;

}  // namespace

void AskAiForUnitsAgainst(CWorld& world, const EnemyAsk& ask) {
  switch (ask.category) {
    case 1:
      PushCaptureNotice(world, ask.region, kAgainstAir, ask.cell, static_cast<uint32_t>(ask.airPriority), kUnitsAsked,
                        false, ask.enemyId);
      break;
    case 2:
      PushCaptureNotice(world, ask.region, kAgainstNaval, ask.cell, static_cast<uint32_t>(ask.navalPriority),
                        kUnitsAsked, ask.navalNeighbours, ask.enemyId);
      break;
    case 3:
      break;
    default:
      // Both requests take the fixed priority; the two priorities in `ask` are not read here.
      PushCaptureNotice(world, ask.region, kAgainstGround, ask.cell, kGroundPriority, kUnitsAsked, false, ask.enemyId);
      PushCaptureNotice(world, ask.region, kAgainstGroundSecond, ask.cell, kGroundPriority, kUnitsAsked, false,
                        ask.enemyId);
      break;
  }
}

void NotifyHexOwnerAi(CWorld& world, const CUnitList& unit, const CRegion* controller, bool post) {
  if (!post || controller == nullptr) return;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  EnemyAsk ask;
  ask.region = controller->regionNumber;
  ask.cell = *cell;
  ask.category = unit.rec.category;
  // Both priorities are set before the category is looked at, and at most one is read: a naval
  // intruder is asked against at 1,000 and the 2,000 goes unused.
  ask.airPriority = kIntruderAirPriority;
  ask.navalPriority = kIntruderNavalPriority;
  ask.navalNeighbours = NoticeOption(world) >= 2;
  ask.enemyId = unit.rec.id;
  AskAiForUnitsAgainst(world, ask);
}
