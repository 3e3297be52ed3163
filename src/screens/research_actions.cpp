#include "screens/research_actions.h"

#include <algorithm>
#include <mutex>

#include "data/game_options.h"
#include "gui/gui_object.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/selection_change.h"
#include "units/unit_type_value.h"
#include "world/command_codes.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// The order page that lists technologies (any other lists unit types).
constexpr uint32_t kTechnologyOrderPage = 5;
// Build kind 6 builds every one of the six kinds after itself.
constexpr int kEveryBuildKind = 6;
// The player's settings that new units take: word 2's bits 20 and 21.
constexpr uint32_t kFirstBuildOption = 1u << 20, kSecondBuildOption = 1u << 21;
// A type of this second-word flag is bought into the reserve; one of this first-word flag there is
// ready at once.
constexpr uint32_t kReserveType = 0x2;
constexpr uint32_t kReadyInReserve = 0x80000;
constexpr int32_t kReadyOption = 0x4;
constexpr uint32_t kTypeNumberBits = 0xFFFFFF;

CResearchList* Entry(const ActionContext& c) { return c.itemEntry.As<CResearchList>(); }

// 215 / 216: the entry's research under way, or not.
template <bool Set>
void ItemUnderWay(ActionContext& c) {
  if (CResearchList* entry = Entry(c); entry != nullptr && c.world.localRegion != nullptr)
    c.world.localRegion->IssueItemStatusCommand(c.world, *entry, Set);
}

void MarkResearched(ActionContext& c) {
  if (const CResearchList* entry = Entry(c))
    PostLocalCommand(c.world, code::kMarkItemResearched, {.a1 = static_cast<int32_t>(entry->rec.id)});
}

void Queue(ActionContext& c, int kind) {
  const int32_t item = c.slotValue.NumberOr(0);
  if (item != 0 && c.world.localRegion != nullptr) c.world.localRegion->QueueItemWithPrerequisites(c.world, item, kind);
}
// 218: a unit type; 222: a technology on the technology page, else a unit type.
void QueueUnitType(ActionContext& c) { Queue(c, item_kind::kUnitType); }
void QueueListed(ActionContext& c) {
  Queue(c, c.ui.orderPage == kTechnologyOrderPage ? item_kind::kTechnology : item_kind::kUnitType);
}

// 420: prerequisite obUdef of the bound technology becomes the chosen technology.
void ChoosePrerequisite(ActionContext& c) {
  if (c.world.localRegion == nullptr) return;
  const int p = c.world.localRegion->GetItemPrerequisite(c.world, item_kind::kTechnology, c.boundNumber, c.object.udef);
  if (p > 0 && static_cast<size_t>(p) < c.world.techs.size()) c.ui.selectedTechnology = p;
}

// 1770: the technology the list picked.
void ChooseListedTechnology(ActionContext& c) { c.ui.selectedTechnology = changed_value::RowValue(c).NumberOr(0); }

void BuyUnits(ActionContext& c) {
  if (const int32_t type = c.slotValue.NumberOr(0); type != 0) BuildUnits(c.world, type, c.object.udef);
}

// 857: one unit of the slot's type placed on the selected hex at full strength.
void PlaceOnSelectedHex(ActionContext& c) {
  const uint32_t hex = c.ui.SelectedHex();
  if (hex == kNoPosition) return;
  PostLocalCommand(c.world, code::kPlaceUnit, {.a1 = c.slotValue.NumberOr(0), .a2 = FloatArgument(1.0f), .hex = hex});
}

// 727: the chosen build kind on the selected hex (value 0 builds, any other pulls down); kind 6
// builds the six others after itself.
void BuildOnSelectedHex(ActionContext& c) {
  const uint32_t hex = c.ui.SelectedHex();
  if (hex == kNoPosition) return;
  const int32_t build = c.object.GetValue() == 0 ? 1 : 0;
  const int kind = c.ui.selectedPlacedKind;
  PostLocalCommand(c.world, code::kHexBuild, {.a1 = kind, .a2 = build, .hex = hex});
  if (kind != kEveryBuildKind) return;
  for (int32_t other = 0; other < kEveryBuildKind; ++other)
    PostLocalCommand(c.world, code::kHexBuild, {.a1 = other, .a2 = build, .hex = hex});
}

void CapitalHere(ActionContext& c) {
  if (const uint32_t hex = c.ui.SelectedHex(); hex != kNoPosition)
    PostLocalCommand(c.world, code::kSetCapital, {.hex = hex});
}

// 978: the hex's byte 43 switched on by obUdef 0, off by any other.
void HexSwitch(ActionContext& c) {
  if (const uint32_t hex = c.ui.SelectedHex(); hex != kNoPosition)
    PostLocalCommand(c.world, code::kHexByte43, {.a1 = c.object.udef == 0 ? 1 : 0, .hex = hex});
}

constexpr BodyEntry kResearchBodies[] = {
    {215, ItemUnderWay<true>},
    {216, ItemUnderWay<false>},
    {217, MarkResearched},
    {218, QueueUnitType},
    {222, QueueListed},
    {420, ChoosePrerequisite},
    {1770, ChooseListedTechnology},
    {442, BuyUnits},
    {857, PlaceOnSelectedHex},
    {727, BuildOnSelectedHex},
    {654, CapitalHere},
    {978, HexSwitch},
};

}  // namespace

void BuildUnits(CWorld& world, int unitType, int count) {
  CRegion* local = world.localRegion;
  if (local == nullptr || unitType <= 0 || static_cast<size_t>(unitType) >= world.unitTypes.size() || count < 1) return;
  const UnitType& type = world.unitTypes[static_cast<size_t>(unitType)];
  if (type.name.empty() || type.group == 0) return;
  const uint32_t settings = Options().flagWords[2];
  int32_t options = ((settings & kFirstBuildOption) != 0 ? 1 : 0) | ((settings & kSecondBuildOption) != 0 ? 2 : 0);
  if ((type.typeFlags2 & kReserveType) != 0) {
    if ((type.typeFlags & kReadyInReserve) != 0) options |= kReadyOption;
    // The type's number travels in 24 bits, its sign kept.
    const int32_t typeArgument = static_cast<int32_t>(static_cast<uint32_t>(unitType & kTypeNumberBits) << 8) >> 8;
    PostLocalCommand(world, code::kCreateUnitRecord, {.a1 = typeArgument, .a2 = count, .a3 = options});
    return;
  }
  uint32_t hex = kNoPosition;
  {
    // The base hex is read off the confirmed state, which the simulation thread changes meanwhile.
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    hex = local->FindBaseHex(world, BranchOfType(type));
  }
  if (hex == kNoPosition) return;
  const float scale = (type.typeFlags & unit_type_flags::kFixedScale) != 0 ? 1.0f : UnitTypeClassScale(world, type);
  for (int i = 0; i < count; ++i)
    PostLocalCommand(world, code::kCreateUnit, {.a1 = unitType, .a2 = FloatArgument(scale), .a3 = options, .hex = hex});
}

std::span<const BodyEntry> ResearchActions() { return kResearchBodies; }
