#pragma once
// The technology and unit type tables as research and building see them: the part of each table in use, the
// records in play, and an item's two prerequisite technologies.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "world/research_list.h"
#include "world/world.h"

// Byte 151 bit 0 of a unit type: the type is switched off.
inline constexpr uint32_t kUnitTypeDisabledFlag2 = 0x01000000;

inline size_t TechTableCount(const CWorld& world) {
  return std::min<size_t>(world.gameState.techCount, world.techs.size());
}
inline size_t UnitTypeTableCount(const CWorld& world) {
  return std::min<size_t>(world.gameState.unitTypeCount, world.unitTypes.size());
}

// The technology when the id lies inside the table's part in use (0 is "none"), else null.
inline const TechRecord* TechInTable(const CWorld& world, int id) {
  return id > 0 && static_cast<size_t>(id) < TechTableCount(world) ? &world.techs[static_cast<size_t>(id)] : nullptr;
}
// ... and is in play (enabled).
inline const TechRecord* TechInPlay(const CWorld& world, int id) {
  const TechRecord* tech = TechInTable(world, id);
  return tech != nullptr && tech->category != 0 ? tech : nullptr;
}
inline const UnitType* UnitTypeInTable(const CWorld& world, int id) {
  return id > 0 && static_cast<size_t>(id) < UnitTypeTableCount(world) ? &world.unitTypes[static_cast<size_t>(id)]
                                                                       : nullptr;
}

// A unit type in use: a build count above 0, neither switched off nor a structure type. The type's
// own part of IsBuildable (regions/unit_type_buildable.h), which adds the name and what a region asks.
inline bool IsBuildableType(const UnitType& type) {
  return type.strength != 0 && (type.typeFlags2 & kUnitTypeDisabledFlag2) == 0 &&
         (type.typeFlags & unit_type_flags::kStructure) == 0;
}

using ItemPrerequisites = std::array<int, 2>;

// A technology's two prerequisites or a unit type's two required technologies; nothing for an unknown kind or
// an index outside its table.
inline std::optional<ItemPrerequisites> PrerequisitesOfItem(const CWorld& world, int kind, int index) {
  if (kind == item_kind::kTechnology) {
    if (const TechRecord* tech = TechInTable(world, index))
      return ItemPrerequisites{tech->prerequisites[0], tech->prerequisites[1]};
  } else if (kind == item_kind::kUnitType) {
    if (const UnitType* type = UnitTypeInTable(world, index))
      return ItemPrerequisites{type->requiredTechs[0], type->requiredTechs[1]};
  }
  return std::nullopt;
}
