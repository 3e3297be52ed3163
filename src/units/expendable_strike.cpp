#include "units/expendable_strike.h"

#include <cmath>

#include "units/unit_fire.h"
#include "units/unit_hit.h"
#include "units/unit_loss_shown.h"
#include "units/unit_motion_fields.h"
#include "units/unit_removal.h"
#include "world/game_shell_port.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kExpendable = 0x2;       // type flag word 1
constexpr uint32_t kStrikesHex = 0x4;       // type flag word 1: without a target it strikes the hex
constexpr uint32_t kClassMedium = 0x10000;  // type flag word 2: the strike classes
constexpr uint32_t kClassHeavy = 0x20000;
constexpr uint32_t kClassSevere = 0x40000;
constexpr uint32_t kHeavyClasses = kClassHeavy | kClassSevere;
constexpr float kCentredWithin = 3.0f;  // pixels from the hex centre
constexpr int kAreaMode = 1;            // the attack mode of a strike on a facility

struct StrikeNews {
  uint32_t classBit;
  int event;        // raised on the struck hex's owner
  int othersEvent;  // to the other regions, whatever their relation
};
// The first class the type holds decides its news.
constexpr StrikeNews kNews[] = {{kClassHeavy, 190, 11}, {kClassSevere, 366, 368}, {kClassMedium, 365, 367}};

// The strike itself: the target unit, else the hex (a type that strikes hexes) or its centre facility.
void Hit(CWorld& world, CUnitList& unit, uint32_t hex) {
  int hit = 0;
  const uint32_t target = unit.rec.confirmedOrders.word[w::kTargetUnit];
  if (target != 0) {
    CUnitList* targetUnit = world.UnitByIdentity(target);
    if (targetUnit != nullptr && targetUnit->IsLive() && targetUnit != &unit) hit = FireAt(world, unit, *targetUnit);
  }
  if (hit != 0) return;
  if ((unit.type->typeFlags & kStrikesHex) != 0) {
    ResolveHit(world, unit, hex, 1.0f);
    return;
  }
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return;
  CUnitList* site = FindStructureOnHex(world, *cell, kHexCentrePosition);
  if (site != nullptr) ApplyCombatResult(world, unit, *site, kAreaMode, 1.0f);
}

void RaiseNews(CWorld& world, const UnitType& type, int owner, int hexOwner, uint32_t hex) {
  CRegion* struck = world.PlayerRegion(hexOwner);
  if (struck == nullptr) return;
  for (const StrikeNews& news : kNews) {
    if ((type.typeFlags2 & news.classBit) == 0) continue;
    struck->RaiseEvent(world, hexOwner, news.event, nullptr, static_cast<uint32_t>(owner), hex, 0, 0, 0, false);
    struck->RaiseEventForAll(world, 0, news.othersEvent, news.othersEvent, news.othersEvent, nullptr,
                             static_cast<uint32_t>(owner), static_cast<uint32_t>(hexOwner), hex, 0, 0);
    return;
  }
}

// What the local player is shown: every heavy strike, others only where the player sees the hex.
void Show(CWorld& world, const CUnitList& unit, int hexOwner, uint32_t hex) {
  const UnitType& type = *unit.type;
  const bool heavy = (type.typeFlags2 & kHeavyClasses) != 0;
  if (!heavy && !LocalPlayerSeesLoss(world, unit)) return;
  StrikeShown shown;
  shown.hex = hex;
  shown.offsetX = DrawOffsetX(unit.rec);
  shown.offsetY = DrawOffsetY(unit.rec);
  if (heavy) {
    // The eighth root of the yield: a yield of 256 makes a burst 6 times the usual and a flash of 1,000.
    const float root = std::sqrt(std::sqrt(std::sqrt(std::fmax(StrikeYield(type), 0.0f))));
    shown.size = 3.0f * root;
    shown.frameTime = 200;
    shown.flashLevel = static_cast<uint32_t>(root * root * 250.0f);
  } else {
    shown.size = 1.0f;
    shown.frameTime = 50;
  }
  shown.sound = StrikeSound(type);
  shown.region = unit.rec.owner;
  shown.otherRegion = hexOwner;
  world.Port().ShowStrike(shown);
  const CRegion* local = world.localRegion;
  if (local != nullptr && (unit.rec.owner == local->regionNumber || hexOwner == local->regionNumber))
    world.news.lastEventLocation.store(hex, std::memory_order_relaxed);
}

// The heaviest strikes weigh on the striker's standing and rally the world to the struck region,
// by the session's strike setting.
void ShakeStanding(CWorld& world, int owner, int hexOwner) {
  const float x = (static_cast<float>(world.sessionSettings.wmdEffect) + 1.0f) * 0.02f;
  if (CRegion* striker = world.PlayerRegion(owner); striker != nullptr)
    striker->ApplyPoliticalEffects(world, -0.8f * x, x, x, 0.1f * x, 0.05f * x, 0.1f * x, -0.8f);
  if (CRegion* struck = world.PlayerRegion(hexOwner); struck != nullptr)
    struck->ApplyPoliticalEffects(world, 0.4f * x, 0.2f * x, 0.2f * x, 0.1f * x, 0.05f * x, 0.1f * x, 0.0f);
}

}  // namespace

bool IsExpendableType(const UnitType& type) { return (type.typeFlags & kExpendable) != 0; }

float StrikeYield(const UnitType& type) { return type.value76; }

uint8_t StrikeSound(const UnitType& type) { return type.bytes184[1]; }

bool StrikeAtDestination(CWorld& world, CUnitList& unit) {
  if (unit.type == nullptr || !IsExpendableType(*unit.type)) return false;
  UnitRecord& rec = unit.rec;
  const uint32_t hex = unit.Position();
  if (rec.confirmedOrders.word[w::kDestination] != hex) return false;
  if (std::fabs(DrawOffsetX(rec)) >= kCentredWithin || std::fabs(DrawOffsetY(rec)) >= kCentredWithin) return false;
  const HexCell* cell = world.map.CellAt(hex);
  const int hexOwner = cell != nullptr ? cell->LoadOwner() : 0;
  const int owner = rec.owner;
  const UnitType& type = *unit.type;
  Hit(world, unit, hex);
  RaiseNews(world, type, owner, hexOwner, hex);
  Show(world, unit, hexOwner, hex);
  if ((type.typeFlags2 & kHeavyClasses) != 0) ShakeStanding(world, owner, hexOwner);
  RemoveUnitFromGame(world, unit, false);
  return true;
}
