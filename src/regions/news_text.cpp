// The readable text of a news item: each parameter becomes a short text by its kind, and the
// definition's template takes them at its "%s" places.
#include "regions/news_text.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <mutex>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "platform/float_text.h"
#include "regions/dip_offer.h"
#include "regions/event_table.h"
#include "world/hex_position.h"
#include "world/news_list.h"
#include "world/world.h"

namespace {

// Turns a news item's event id and four parameters into readable text and up to two map positions.
// ComposeText finds the event's definition, makes each parameter a short text, picks a template
// and fills it; some news kinds then add an offer or a region name. It also stores the positions
// and sets a flag, by which GetValue knows to return them instead of deriving them from the
// definition. GetRegions reads the region numbers straight from the parameters.
template <typename Table>
std::string NameAt(const Table& table, uint32_t index) {
  return index < table.size() ? std::string(table[index].name) : std::string();
}

std::string Money(float value) {
  char buffer[kNumberTextChars + 1];
  return FormatNumberText(buffer, value, true, 0, "", false, "", false, false);
}

// Gives 0, meaning no position, for a number of 256 or more or a slot without a region. The cast
// only reaches the non-const lookup; the region is just read.
uint32_t CapitalOf(const CWorld& world, uint32_t number) {
  const CRegion* region = number < 256 ? const_cast<CWorld&>(world).PlayerRegion(static_cast<int>(number)) : nullptr;
  if (region == nullptr) return 0;
  const RegionState& state = region->confirmed;
  return PackHexPosition(state.capitalX, state.capitalY);
}

uint32_t UnitPosition(CWorld& world, uint32_t id) {
  if (id == 0) return 0;
  const CUnitList* unit = world.FindUnitById(id);
  return unit != nullptr ? PackHexPosition(unit->rec.column, unit->rec.row) : 0;
}

bool IsRegionKind(uint8_t kind) { return kind == news_parameter::kRegion || kind == news_parameter::kRegionToo; }

}  // namespace

std::string NewsParameterText(CWorld& world, uint8_t kind, uint32_t value) {
  namespace k = news_parameter;
  std::string text;
  char buffer[kNumberTextChars + 1];
  switch (kind) {
    case k::kRegion:
    case k::kRegionToo:
      // Capped before the cast, so a huge value can't turn into a negative slot: 4294967295 is
      // looked up as 256.
      if (const CRegion* region = world.PlayerRegion(static_cast<int>(std::min<uint32_t>(value, 256))))
        text = region->GetName(world);
      break;
    case k::kPhrase:
      text = LocalizedEntry(LocalTexts().localphrases, value);
      break;
    case k::kNumber:
      // Read as signed: 0xFFFFFFFF shows as "-1".
      text = std::to_string(static_cast<int32_t>(value));
      break;
    case k::kMoney:
      text = Money(std::bit_cast<float>(value));
      break;
    case k::kTwoDecimals:
      text = FormatNumberText(buffer, std::bit_cast<float>(value), false, 2, "", false, "", false, false);
      break;
    case k::kUnit:
      if (const CUnitList* unit = value != 0 ? world.FindUnitById(value) : nullptr)
        text = NameAt(world.unitTypes, unit->rec.typeNumber);
      break;
    case k::kTechnology:
      text = NameAt(world.techs, value);
      break;
    case k::kUnitType:
      text = NameAt(world.unitTypes, value);
      break;
    case k::kProduct:
      text = LocalizedEntry(LocalTexts().products, value);
      break;
    case k::kLeader:
      if (value < world.leaders.size()) text = world.leaders[value].names[0] + " " + world.leaders[value].names[1];
      break;
    case k::kPercent:
    case k::kPercentToo:
      text = std::to_string(static_cast<int32_t>(value)) + " %";
      break;
    case k::kPlace:
      if (std::optional<uint32_t> cell = world.map.CellIndexOf(value))
        text = world.PlaceNameText(world.map.Cell(*cell)->placeName);
      break;
    case k::kTheatre:
      text = NameAt(world.theatres, value);
      break;
    case k::kTreaty:
      text = NameAt(world.treaties, value);
      break;
    default:
      break;
  }
  if (text.size() > kNewsParameterChars) text.resize(kNewsParameterChars);
  return text;
}

// One pass over the pattern. Inserted texts aren't scanned again, so a "%s" inside a parameter
// stays as it is. In "%%s" the first "%" is kept and the "%s" after it is replaced.
std::string FillNewsTemplate(std::string_view pattern, const std::array<std::string, 4>& parameters, size_t limit) {
  std::string text;
  size_t next = 0;
  for (size_t at = 0; at < pattern.size() && text.size() < limit; ++at) {
    if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] == 's') {
      if (next < parameters.size()) text += parameters[next];
      ++next;
      ++at;
    } else {
      text += pattern[at];
    }
  }
  // The loop tests the limit only between steps, so a parameter added just below it can overshoot;
  // the surplus is cut here.
  if (text.size() > limit) text.resize(limit);
  return text;
}

// An item is composed before it is linked anywhere, so no other thread sees it yet: no news lock is
// taken. That keeps the lock order, since a unit parameter is looked up under the units lock, which
// comes before the news lock.
void CNewsList::ComposeText(CWorld& world) {
  composedText.clear();
  // Set before the definition is looked up: an item with an unknown event keeps an empty text and
  // two zero positions, and GetValue returns those zeros without another lookup.
  rec.flags |= news_flags::kPositionsFilled;
  rec.mapPositions[0] = rec.mapPositions[1] = 0;
  const EventDefinition* def = FindEventDefinition(world, rec.eventId);
  if (def == nullptr) return;
  std::array<std::string, 4> parameters;
  int positions = 0;
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t kind = def->parameterKinds[i];
    parameters[i] = NewsParameterText(world, kind, rec.parameters[i]);
    uint32_t position = 0;
    if (IsRegionKind(kind))
      position = CapitalOf(world, rec.parameters[i]);
    else if (kind == news_parameter::kPlace)
      position = rec.parameters[i];
    // A zero position takes no slot. If the first parameter is a region without a capital and the
    // second a place, the place lands in slot 0.
    if (position != 0 && positions < 2) rec.mapPositions[positions++] = position;
  }
  const bool alternate = (rec.flags & news_flags::kAlternateText) != 0;
  const std::string* pattern = &AlternateText(*def);
  // Alternate texts keep kind 0 and so get the plain fill, whatever the definition's own kind.
  uint8_t kind = 0;
  if (!alternate) {
    // The tick picks one of three wordings, so the same item gives the same choice wherever it is
    // composed: tick 7 takes variant 1. An empty variant falls back to variant 0.
    pattern = &TextVariant(*def, static_cast<int>(rec.tick % 3));
    if (pattern->empty()) pattern = &TextVariant(*def, 0);
    kind = NewsKind(*def);
  }
  switch (kind) {
    case 0:
    case 1:
      composedText = FillNewsTemplate(*pattern, parameters, kNewsTextChars);
      break;
    case kOfferNewsKind: {
      composedText = FillNewsTemplate(*pattern, parameters, kNewsTextChars);
      CDipOffer offer;
      // The fill stops at kNewsTextChars, so the room passed on is at least 1.
      if (offer.ParseText(world, offerText, false))
        composedText += offer.Describe(world, kNewsTextChars + 1 - composedText.size());
      break;
    }
    case 25:
      composedText = FillNewsTemplate(*pattern, parameters, kNewsTextChars);
      break;
    case 26:
    case 27: {
      composedText = FillNewsTemplate(*pattern, parameters, kNewsTextChars);
      if (const CRegion* target = world.PlayerRegion(rec.targetRegion)) composedText += "\n" + target->GetName(world);
      break;
    }
    case 40:
      // Here the region's name is the whole text; the template isn't used.
      if (const CRegion* target = world.PlayerRegion(rec.targetRegion)) composedText = target->GetName(world);
      break;
    default:
      break;
  }
  if (composedText.size() > kNewsTextChars) composedText.resize(kNewsTextChars);
}

// Position k (0 or 1) of the item, or 0 if there is none. Without stored positions, the k-th place
// wins, then the k-th unit's position, then the k-th region's capital.
uint32_t CNewsList::GetValue(CWorld& world, int k) const {
  if (k < 0 || k > 1) return 0;
  if ((rec.flags & news_flags::kPositionsFilled) != 0) return rec.mapPositions[k];
  const EventDefinition* def = FindEventDefinition(world, rec.eventId);
  if (def == nullptr) return 0;
  int places = 0, units = 0, regions = 0;
  uint32_t place = 0, unit = 0, region = 0;
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t kind = def->parameterKinds[i];
    // Each kind has its own counter, which moves only on a match. With place, region, place and k
    // = 1, the third parameter is the place, and no region is found.
    if (kind == news_parameter::kPlace && places++ == k) place = rec.parameters[i];
    if (kind == news_parameter::kUnit && units++ == k) unit = rec.parameters[i];
    if (IsRegionKind(kind) && regions++ == k) region = rec.parameters[i];
  }
  if (place != 0) return place;
  if (uint32_t position = UnitPosition(world, unit)) return position;
  return CapitalOf(world, region);
}

// Returns how many different regions the parameters name, at most two, and zeroes the outputs
// first. Regions 5, 5, 9 give 5 and 9 with result 2; a repeat of the first is skipped.
int CNewsList::GetRegions(const CWorld& world, int* first, int* second) const {
  *first = *second = 0;
  const EventDefinition* def = FindEventDefinition(world, rec.eventId);
  if (def == nullptr) return 0;
  int found = 0;
  for (size_t i = 0; i < 4 && found < 2; ++i) {
    if (!IsRegionKind(def->parameterKinds[i])) continue;
    // Numbers above 256 all become 256, so two of them count as the same region.
    const int region = static_cast<int>(std::min<uint32_t>(rec.parameters[i], 256));
    if (found == 0) {
      *first = region;
      found = 1;
    } else if (region != *first) {
      *second = region;
      found = 2;
    }
  }
  return found;
}
