/*
 * Builds a side's display name by putting its bloc leader's name into the side's localised format,
 * within a length limit.
 */
#include "regions/side_name.h"

#include <array>

#include "data/localized_texts.h"
#include "regions/news_text.h"
#include "world/region.h"
#include "world/world.h"

namespace {
constexpr size_t kSideNameLimit = 23;
}  // namespace

std::string FormatSideName(CWorld& world, int side) {
  const std::string& format = LocalizedEntry(LocalTexts().spherenames, side);
  const uint8_t leader = world.gameState.blocLeaderSlots[side <= 1 ? 0 : 1];
  const CRegion* region = leader != 0 ? world.PlayerRegion(leader) : nullptr;
  // Only the first of the four names is filled; the others stay empty.
  const std::array<std::string, 4> names{region != nullptr ? region->GetName(world) : std::string()};
  return FillNewsTemplate(format, names, kSideNameLimit);
}
