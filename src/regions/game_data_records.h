#pragma once
// Game-data records that the world allocates, stores and frees while the subsystems that read them
// are not built yet: each is its stored layout, carried byte for byte.
#include <cstdint>

struct TechRecord {  // a technology
  uint8_t bytes[88];
};
static_assert(sizeof(TechRecord) == 88);

struct LeaderRecord {  // a head of state or cabinet candidate
  uint8_t bytes[196];
};
static_assert(sizeof(LeaderRecord) == 196);

struct EventDefinition {  // a game event, by its u16 id
  uint8_t bytes[156];
};
static_assert(sizeof(EventDefinition) == 156);

struct WorldEconomyTable {  // world-economy constants and the world-market rows
  uint8_t bytes[2552];
};
static_assert(sizeof(WorldEconomyTable) == 2552);
