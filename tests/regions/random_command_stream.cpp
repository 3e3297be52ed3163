/*
 * Builds random but mostly plausible game commands to drive a world. Next draws a code from the
 * deck, lets CGameCommand::Init make the command, fills all four arguments at random, and then
 * overwrites those that the code needs in a certain form or attaches a payload. The helpers read
 * the world as it stands at the call, so what it holds by then decides what a command can name.
 * All draws share one generator, so adding, dropping or reordering a Pick changes the rest of the
 * stream.
 */
#include "random_command_stream.h"

#include <algorithm>
#include <bit>
#include <string>

#include "regions/dip_offer.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHighestCode = 0xFFFF;
constexpr int kRegionChoices = 5;  // 0 .. 4: the placeholder, the regions and one beyond
constexpr int kTypeChoices = 9;    // 0 .. 8: no type, the stress world's types and one beyond
constexpr int kStatusChoices = 6;
const char* const kPlaceNames[] = {"Aven", "Kessel", "Port Dorran", ""};

}  // namespace

const std::vector<uint32_t>& RandomCommandStream::AllCodes() {
  static const std::vector<uint32_t> codes = [] {
    std::vector<uint32_t> all;
    for (uint32_t code = 0; code <= kHighestCode; ++code)
      if (GroupOfCommand(code) != CommandGroup::kNone) all.push_back(code);
    return all;
  }();
  return codes;
}

uint32_t RandomCommandStream::Hex(CWorld& world) {
  // Pick(width) can return Width() itself, one past the last column: a map 8 wide gives 0 to 8.
  const uint32_t width = world.map.Width() + 1;  // one column beyond the map now and then
  const uint32_t height = world.map.Height() + 1;
  return PackHexPosition(static_cast<int>(Pick(width)), static_cast<int>(Pick(height)));
}

int32_t RandomCommandStream::UnitId(CWorld& world) {
  std::vector<uint32_t> ids;
  world.ForEachUnit([&](CUnitList& unit) {
    ids.push_back(unit.rec.id);
    return true;
  });
  // The empty test comes first because Pick(0) would divide by zero. One time in eight a whole
  // random word stands in for an id, and it may match no unit.
  if (ids.empty() || Pick(8) == 0) return static_cast<int32_t>(random_());
  return static_cast<int32_t>(ids[Pick(ids.size())]);
}

// A loan or research item id of the world (or none).
int32_t RandomCommandStream::ListedId(CWorld& world) {
  std::vector<uint32_t> ids;
  world.ForEachLoan([&](CLoans& loan) { ids.push_back(loan.rec.id); });
  for (int region = 1; region <= world.HighestSlot(); ++region)
    world.ForEachResearchItem(region, [&](CResearchList& item) { ids.push_back(item.rec.id); });
  return ids.empty() ? 0 : static_cast<int32_t>(ids[Pick(ids.size())]);
}

// Mostly small numbers and names of what the world holds, sometimes float bits or whole words.
int32_t RandomCommandStream::Argument(CWorld& world) {
  // Cases 0 to 6 come one time in ten each, the default three times in ten. Case 1 gives the bits
  // of a float from 0 to 999.75 in quarter steps; case 6 gives -4 to 35, the cast coming before
  // the subtraction so that it can go below zero.
  switch (Pick(10)) {
    case 0: return static_cast<int32_t>(random_());
    case 1: return std::bit_cast<int32_t>(static_cast<float>(Pick(4000)) * 0.25f);
    case 2: return static_cast<int32_t>(Pick(kRegionChoices));
    case 3: return UnitId(world);
    case 4: return static_cast<int32_t>(Hex(world));
    case 5: return ListedId(world);
    case 6: return static_cast<int32_t>(Pick(40)) - 4;
    default: return static_cast<int32_t>(Pick(12));
  }
}

// An offer between the region and another, with a few items on each side.
std::vector<uint8_t> RandomCommandStream::OfferText(CWorld& world, int region) {
  CDipOffer offer;
  offer.toRegion = static_cast<uint8_t>(region);
  offer.fromRegion = static_cast<uint8_t>(1 + Pick(static_cast<size_t>(world.HighestSlot())));
  for (DipOfferItems* items : {&offer.offered, &offer.requested}) {
    // Slot 0 is never set: the index runs from 1 to kOfferTreatySlots - 1.
    if (Pick(2) == 0) items->treaties[1 + Pick(kOfferTreatySlots - 1)] = 1;
    if (Pick(3) == 0) {
      items->hexKindMask |= 1;
      items->hexes[0].push_back(Hex(world));
    }
    if (Pick(2) == 0) {
      items->unitIds.push_back(static_cast<uint32_t>(UnitId(world)));
      // Each unit id gets a value in the same position, so the two lists stay equally long.
      items->unitValues.push_back(0);
    }
    if (Pick(3) == 0) items->techs.push_back(static_cast<int32_t>(Pick(8)));
    if (Pick(3) == 0) items->unitTypes.push_back(static_cast<int32_t>(Pick(kTypeChoices)));
  }
  offer.SetMessage("Terms");
  const std::string& text = offer.FormatText(world);
  return {text.begin(), text.end()};
}

uint32_t RandomCommandStream::NextCode() {
  if (deck_.empty()) {
    // The shared list is copied, so shuffling and popping leave AllCodes intact.
    deck_ = AllCodes();
    std::shuffle(deck_.begin(), deck_.end(), random_);
  }
  const uint32_t code = deck_.back();
  deck_.pop_back();
  return code;
}

std::unique_ptr<CGameCommand> RandomCommandStream::Next(CWorld& world, int region) {
  namespace code = command_code;
  auto command = CGameCommand::Init(world, NextCode(), region);
  GameCommandRecord& rec = command->rec;
  rec.arg0 = Pick(3) != 0 ? Hex(world) : static_cast<uint32_t>(Argument(world));
  rec.arg1 = Argument(world);
  rec.arg2 = Argument(world);
  rec.arg3 = Argument(world);
  const CommandGroup group = GroupOfCommand(rec.code);
  // Replaces the arg1 drawn above, so that unit commands mostly name a unit that exists.
  if (group == CommandGroup::kUnit || rec.code == code::kDeployFromReserve) rec.arg1 = UnitId(world);
  switch (rec.code) {
    case code::kCreateUnit:
    case code::kPlaceUnit:
      rec.arg1 = static_cast<int32_t>(Pick(kTypeChoices));
      // The argument word holds the bits of a float here, 0.0 to 49.0, while kCreateUnitRecord
      // gets a plain integer.
      rec.arg2 = std::bit_cast<int32_t>(static_cast<float>(Pick(50)));
      break;
    case code::kCreateUnitRecord:
      rec.arg1 = static_cast<int32_t>(Pick(kTypeChoices));
      rec.arg2 = static_cast<int32_t>(Pick(50));
      break;
    case code::kAddResearchItem:
      rec.arg1 = static_cast<int32_t>(Pick(2) == 0 ? item_kind::kTechnology : item_kind::kUnitType);
      rec.arg2 = static_cast<int32_t>(Pick(kTypeChoices));
      break;
    case code::kRepayLoan:
    case code::kCloseLoan:
    case code::kMarkItemResearched:
    case code::kSetItemStatusBits:
      rec.arg1 = ListedId(world);
      break;
    case code::kExecuteDeal: command->SetPayload(OfferText(world, region)); break;
    case code::kSetHexPlaceName: {
      const std::string name = kPlaceNames[Pick(std::size(kPlaceNames))];
      command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
      break;
    }
    // A table of 0 to 39 bytes, each 7, so empty and odd lengths occur too.
    case code::kCompareSyncChecksums: command->SetPayload(std::vector<uint8_t>(Pick(40), 7)); break;
    // Mostly statuses that keep the region in play, so that its commands go on.
    case code::kSetRegionStatus:
      // Status 2 or 3 fifteen times in sixteen, otherwise any from 0 to 5.
      rec.arg1 = static_cast<int32_t>(Pick(16) == 0 ? Pick(kStatusChoices) : 2 + Pick(2));
      break;
    case code::kSetGameSpeed: rec.arg1 = static_cast<int32_t>(Pick(7)); break;
    // Mostly refused (into itself), so that regions fall now and then, not all of them at once.
    case code::kAnnexInto: rec.arg1 = Pick(4) == 0 ? static_cast<int32_t>(Pick(kRegionChoices)) : region; break;
    default: break;
  }
  return command;
}
