// Scheduled actions as a scenario or a saved game brings them: the input is a run of 88-byte
// records, each carried out on a world of four regions (ids 10..40) with units on a small map, the
// first on its due tick and the rest caught up late, as the session start and the clock run them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_world.h"
#include "sim/due_scheduled_actions.h"
#include "world/command_clock.h"
#include "world/scheduled_action.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 4;
constexpr uint32_t kTick = 100;  // the world's clock

// The four regions, their hexes each held by one region and belonging by origin to the next, and
// eight units on the third row.
void BuildWorld(CWorld& world) {
  BuildFourRegionWorld(world);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    HexCell& hex = *world.map.Cell(cell);
    hex.owner = static_cast<uint8_t>(cell % kRegions + 1);
    hex.secondRegion = static_cast<uint8_t>((cell + 1) % kRegions + 1);
  }
  for (uint32_t id = 1; id <= 8; ++id) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = 1;
    unit->rec.owner = static_cast<uint8_t>(id % kRegions + 1);
    unit->rec.column = static_cast<int16_t>(id % 8);
    unit->rec.row = 2;
    unit->rec.strength = 10.0f;
    CUnitList* added = world.AddUnit(std::move(unit));
    world.InsertUnitOnHex(2 * 8 + id % 8, *added);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  BuildWorld(world);
  for (size_t at = 0; at + sizeof(ScheduledAction) <= size; at += sizeof(ScheduledAction)) {
    ScheduledAction action;
    std::memcpy(&action, data + at, sizeof action);
    action.dueTick = at == 0 ? kTick : std::min(action.dueTick, kTick - 1);
    ExecuteScheduledAction(world, action);
  }
  world.ReclaimDeadUnits();
  return 0;
}
