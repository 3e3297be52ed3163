#pragma once
// A world for the daily hex pass: a 9 by 9 map held by region 1 (played here) on plain terrain,
// regions 1..4 active with money, a development service level of 1 and a price index of 1, and the
// unit types the tests build on.
#include <memory>

#include "command_world.h"
#include "world/unit_order_bits.h"

inline constexpr int kHexDayWidth = 9;
inline constexpr int kPlainStructureType = 500;
inline constexpr int kLinkType = 21903;

inline uint32_t HexDayCell(int column, int row) { return static_cast<uint32_t>(row * kHexDayWidth + column); }

inline void BuildHexDayWorld(CWorld& world) {
  world.AllocateMap(kHexDayWidth, kHexDayWidth, 0);
  world.header.hexSize = 10;
  world.header.scale = 1.0f;
  for (HexCell& hex : world.map.Cells()) {
    hex.owner = 1;
    hex.terrain = 1;
  }
  for (int number = 1; number <= 4; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    region.treasury = 1000.0f;
    region.gdpc = 1.0f;
    region.priceIndex = 1.0f;
    region.socialEffects[2] = 1.0f;
  }
  UnitType& plain = world.unitTypes[kPlainStructureType];
  plain.typeFlags = unit_type_flags::kStructure;
  plain.typeFlags2 = unit_type_flags2::kCentreType;
  plain.baseValue = 10.0f;
  plain.weight = 1.0f;
  UnitType& link = world.unitTypes[kLinkType];
  link.typeFlags = unit_type_flags::kStructure;
  link.baseValue = 10.0f;
  world.gameState.currentDay = 2451546;
}

// A live structure of the hex's owner, at `position` of the cell, with its strength of `full`.
inline CUnitList* AddHexDayStructure(CWorld& world, uint32_t id, int type, uint32_t cell, uint8_t position,
                                     float strength, float full) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = static_cast<uint16_t>(type);
  unit->type = &world.unitTypes[static_cast<size_t>(type)];
  unit->rec.owner = world.map.Cell(cell)->owner;
  unit->rec.flags = unit_flags::kStructure;
  unit->rec.positionByte = position;
  unit->rec.column = static_cast<int16_t>(cell % kHexDayWidth);
  unit->rec.row = static_cast<int16_t>(cell / kHexDayWidth);
  unit->rec.strength = strength;
  unit->rec.fullStrength = full;
  CUnitList* added = world.AddUnit(std::move(unit));
  world.InsertUnitOnHex(cell, *added);
  return added;
}

// A link of the first kind in slot 0 of the cell, from the north-west, in both copies.
inline void StartHexDayLink(CWorld& world, uint32_t cell, uint8_t countdown, bool underConstruction) {
  HexCell& hex = *world.map.Cell(cell);
  hex.StoreLinkSlot(0, static_cast<uint8_t>(hex_link_bits::kInUse | (6 << 3) | 0));
  const uint8_t flags = static_cast<uint8_t>(hex_link_bits::kEndAPresent |
                                             (underConstruction ? hex_link_bits::kUnderConstruction : 0));
  hex.StoreLinkFlags(true, flags);
  hex.StoreLinkFlags(false, flags);
  hex.StoreLinkCountdown(countdown);
}
