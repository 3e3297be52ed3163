// A hex's theatre is the theatre number its cell keeps (5 bits); its area is record theatre x 64 +
// the cell's area byte. A region's level in a theatre or area is a two-bit value of the record's
// byte for that region: the pictures take it as their frame and "levelword" names it.
#include "screens/theatre_display_cases.h"

#include <cmath>
#include <optional>
#include <string>

#include "data/localized_texts.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "screens/state_lists.h"
#include "world/cell_position.h"
#include "world/hex_cell.h"
#include "world/packed_two_bits.h"
#include "world/region.h"
#include "world/theatre_records.h"
#include "world/world.h"

namespace {

const TheatreRecord* TheatreNumbered(const CWorld& world, int64_t number) {
  if (number < 0 || static_cast<size_t>(number) >= world.theatres.size()) return nullptr;
  return &world.theatres[static_cast<size_t>(number)];
}

const TheatreRecord* HexTheatre(const DisplayCall& call) {
  return call.sources.hex != nullptr ? TheatreNumbered(call.context.world, call.sources.hex->TheatreIndex()) : nullptr;
}

const TheatreAreaRecord* HexArea(const DisplayCall& call) {
  const HexCell* hex = call.sources.hex;
  if (hex == nullptr) return nullptr;
  const size_t index = size_t{hex->TheatreIndex()} * kAreasPerTheatre + hex->theatreArea;
  const auto& areas = call.context.world.theatreAreas;
  return index < areas.size() ? &areas[index] : nullptr;
}

int RegionNumber(const DisplayCall& call) {
  return call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
}

void ShowLevel(DisplayCall& call, int level) {
  ShowFrame(call, level);
  ShowToolTip(call, LocalizedEntry(LocalTexts().levelword, level));
}

// 2149, 2163: the name of theatre record BV.
void TheatreName(DisplayCall& call) {
  const TheatreRecord* theatre = TheatreNumbered(call.context.world, BoundNumber(call));
  call.HandText(theatre != nullptr ? theatre->name : std::string());
}

// 2155: the hex's theatre, hidden without a hex.
void HexTheatreNameOrHidden(DisplayCall& call) {
  call.visible = call.sources.hex != nullptr;
  if (const TheatreRecord* theatre = HexTheatre(call)) call.HandText(theatre->name);
}

// 2166
void HexTheatreName(DisplayCall& call) {
  if (const TheatreRecord* theatre = HexTheatre(call)) call.HandText(theatre->name);
}

// 2339
void HexTheatrePicture(DisplayCall& call) {
  if (call.sources.hex != nullptr) ShowFrame(call, call.sources.hex->TheatreIndex());
}

// 2236, 2237: the region's n-th level of the hex's area.
template <int N>
void AreaLevelPicture(DisplayCall& call) {
  if (const TheatreAreaRecord* area = HexArea(call)) ShowLevel(call, GetPackedTwoBitA(*area, RegionNumber(call), N));
}

// 2238 to 2241: the region's n-th level of the hex's theatre.
template <int N>
void TheatreLevelPicture(DisplayCall& call) {
  if (const TheatreRecord* theatre = HexTheatre(call))
    ShowLevel(call, GetPackedTwoBitB(*theatre, RegionNumber(call), N));
}

// 2373: the region's level "obUdef" of theatre BV.
void BoundTheatreLevelPicture(DisplayCall& call) {
  if (const TheatreRecord* theatre = TheatreNumbered(call.context.world, BoundNumber(call)))
    ShowLevel(call, GetPackedTwoBitB(*theatre, RegionNumber(call), call.object.udef));
}

// 2510: the region's priority of the hex's theatre (its first level).
void TheatrePriorityText(DisplayCall& call) {
  if (const TheatreRecord* theatre = HexTheatre(call))
    call.HandText(LocalizedEntry(LocalTexts().thpriority, GetPackedTwoBitB(*theatre, RegionNumber(call), 0)));
}

// Calls visit for each active region whose capital lies in theatre BV.
template <typename Visit>
void ForRegionsOfTheatre(DisplayCall& call, Visit visit) {
  CWorld& world = call.context.world;
  const int32_t theatre = BoundNumber(call);
  for (int number = 1; number <= world.HighestSlot(); ++number) {
    const CRegion* region = world.PlayerRegion(number);
    if (RegionIsActive(region, false) && CapitalTheatre(world, *region) == theatre) visit(*region);
  }
}

// 2148
void RegionsOfTheatre(DisplayCall& call) {
  int count = 0;
  ForRegionsOfTheatre(call, [&](const CRegion&) { ++count; });
  call.HandInteger(count);
}

// 2145: the average "sphere" of the theatre's regions, counting the negative ones ("obUdef" 0) or the
// positive ones (1) into the sum, shown without its sign; 0 for a theatre without regions.
void TheatreSphereAverage(DisplayCall& call) {
  int count = 0;
  float sum = 0.0f;
  const int32_t side = call.object.udef;
  ForRegionsOfTheatre(call, [&](const CRegion& region) {
    ++count;
    if ((region.sphere < 0.0f && side == 0) || (region.sphere > 0.0f && side == 1)) sum += region.sphere;
  });
  call.HandFloat(count == 0 ? 0.0f : std::fabs(sum / static_cast<float>(count)));
}

// 2151: the selected theatre as the picture's frame and the object's parameter.
void SelectedTheatrePicture(DisplayCall& call) {
  const int theatre = call.context.ui.selectionTheatre;
  ShowFrame(call, theatre);
  call.object.udef = theatre;
}

// 2159: shown while R's capital lies in the selected theatre.
void CapitalInSelectedTheatre(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  call.visible = r != nullptr && CapitalTheatre(call.context.world, *r) == call.context.ui.selectionTheatre;
}

// 2196: shown on the centre hex of the hex's theatre, whose column and row are the theatre's two
// 16-bit columns of "THEATRES"; hidden elsewhere and without a hex.
void TheatreCentreMark(DisplayCall& call) {
  call.visible = false;
  const TheatreRecord* theatre = HexTheatre(call);
  if (theatre == nullptr) return;
  const HexMap& map = call.context.world.map;
  const std::optional<uint32_t> cell = map.IndexOfCell(call.sources.hex);
  call.visible = cell && CellPosition(map, *cell) == PackHexPosition(theatre->words12[0], theatre->words12[1]);
}

constexpr CaseEntry kCases[] = {
    {2196, TheatreCentreMark},
    {2151, SelectedTheatrePicture},
    {2159, CapitalInSelectedTheatre},
    {2149, TheatreName},
    {2163, TheatreName},
    {2155, HexTheatreNameOrHidden},
    {2166, HexTheatreName},
    {2339, HexTheatrePicture},
    {2236, AreaLevelPicture<0>},
    {2237, AreaLevelPicture<1>},
    {2238, TheatreLevelPicture<0>},
    {2239, TheatreLevelPicture<1>},
    {2240, TheatreLevelPicture<2>},
    {2241, TheatreLevelPicture<3>},
    {2373, BoundTheatreLevelPicture},
    {2510, TheatrePriorityText},
    {2148, RegionsOfTheatre},
    {2145, TheatreSphereAverage},
};

}  // namespace

std::span<const CaseEntry> TheatreDisplayCases() { return kCases; }
