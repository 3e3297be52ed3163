#pragma once
// Worlds for the game-command tests: regions 1..N active, region 1 played here, a small map, and a
// network role restored to its state when the test ends.
#include <cstdint>
#include <memory>
#include <utility>

#include "world/command_clock.h"
#include "world/network_role.h"
#include "world/world.h"

inline constexpr uint32_t kTestTickWindow = 5;

// Resets `world` to a game of `regions` active regions on an 8 x 8 map, the clock at `tick`.
inline void BuildCommandWorld(CWorld& world, int regions, uint32_t tick = 100) {
  world.commandQueue.Clear();
  world.Reset();
  world.AllocateMap(8, 8, 0);
  for (int number = 1; number <= regions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = regions;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
  world.gameState.tickWindow = kTestTickWindow;
  StoreCurrentTick(world, tick);
}

// A unit of `region` with `id` standing on `cell` as a structure of `category`.
inline CUnitList* AddCommandUnit(CWorld& world, uint32_t id, int region, uint32_t cell, uint8_t category) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = 1;
  unit->rec.owner = static_cast<uint8_t>(region);
  unit->rec.category = category;
  unit->rec.flags = unit_flags::kStructure;
  CUnitList* added = world.AddUnit(std::move(unit));
  world.InsertUnitOnHex(cell, *added);
  return added;
}

// A network role's session state (the world's own, or the program's network object's) for the
// length of a test.
class ScopedSession {
 public:
  ScopedSession(NetworkRole& role, bool multiplayer, bool host) : role_(role), saved_(role) {
    role.multiplayer = multiplayer;
    role.isHost = host;
  }
  ~ScopedSession() { role_ = saved_; }
  ScopedSession(const ScopedSession&) = delete;
  ScopedSession& operator=(const ScopedSession&) = delete;

 private:
  NetworkRole& role_;
  const NetworkRole saved_;
};
