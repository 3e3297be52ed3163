/*
 * Decides which badges each visible hex carries and keeps the result in the view's list.
 * GatherHudBadges walks the visible hexes under the simulation lock and stores those for which
 * BadgesOfHex finds a badge.
 */
#include "mapview/hud_badges.h"

#include <mutex>

#include "mapview/map_view.h"
#include "world/hex_position.h"
#include "world/packed_two_bits.h"
#include "world/region.h"
#include "world/theatre_area_position.h"
#include "world/world.h"

namespace {
constexpr int kKnownValue = 3;  // the area byte's bits 6 and 7: the region knows the area
constexpr uint8_t kAreaBits = 0x3F;
}  // namespace

HexBadges BadgesOfHex(const CWorld& world, uint32_t cell, uint32_t hex, int selectedTheatre) {
  HexBadges badges;
  const HexCell* here = world.map.Cell(cell);
  // A hex of kNoPosition must be refused here, or it would match an area whose reference position
  // is also kNoPosition.
  if (here == nullptr || hex == kNoPosition) return badges;
  const size_t theatre = here->TheatreIndex();
  // The top two bits of the area byte are masked off: 0x45 gives area 5 within its theatre.
  const size_t areaIndex = theatre * kAreasPerTheatre + (here->theatreArea & kAreaBits);
  if (areaIndex >= world.theatreAreas.size()) return badges;
  const TheatreAreaRecord& area = world.theatreAreas[areaIndex];
  const uint32_t areaHex = AreaReferencePosition(area);
  const bool home = theatre < world.theatres.size() &&
                    PackHexPosition(world.theatres[theatre].words12[0], world.theatres[theatre].words12[1]) == hex;
  const CRegion* local = world.localRegion;
  // A negative selection turns into a huge size_t and matches no theatre.
  const bool shown = static_cast<size_t>(selectedTheatre) == theatre && local != nullptr &&
                     PackedTwoBit(area.regionFlags, local->regionNumber, kKnownValue) != 0;
  badges.area = shown && (areaHex == hex || (home && areaHex == kNoPosition));
  badges.theatre = home;
  return badges;
}

void GatherHudBadges(CMapView& view, int selectedTheatre) {
  CWorld& world = view.TheWorld();
  const std::unique_lock<std::recursive_mutex> between = world.TryLock(WorldLock::kSimulation);
  // Leaving before the clear is what keeps the earlier badges when the lock is busy.
  if (!between.owns_lock()) return;
  view.hudBadges.clear();
  ForEachVisibleHex(view, [&](const VisibleHex& place) {
    const uint32_t hex = PackedHexOfCell(view, place.cellIndex);
    const HexBadges badges = BadgesOfHex(world, place.cellIndex, hex, selectedTheatre);
    if (badges.Any()) view.hudBadges.push_back({hex, place, badges});
  });
}
