// The day of a hex's links: closed ones wear, those under construction are built on with the
// owner's materials and money (on an ordinary hex no further than its centre structure stands), and
// finished ones cost their yearly upkeep.
#include <algorithm>

#include "platform/float_mode.h"
#include "regions/daily_map_pass_steps.h"
#include "regions/link_upkeep.h"
#include "units/hex_links.h"
#include "units/structure_support.h"
#include "units/unit_type_value.h"
#include "world/hex_unit_queries.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kCountdownStep = 0.004166667f;
constexpr float kFirstWorkShare = 0.2f;
constexpr float kDaysPerYear = 365.0f;

// Reads the confirmed flags, so a change made only in the working copy has no effect on the day's
// work. Slot 1 is the high nibble.
uint8_t SlotNibble(const HexCell& hex, int slot) {
  return static_cast<uint8_t>((hex.LoadLinkFlags(true) >> (4 * slot)) & 0xF);
}

const UnitType* LinkType(const CWorld& world, const HexCell& hex, int slot) {
  const int kind = (hex.LoadLinkSlot(slot) & hex_link_bits::kSecondKind) != 0 ? kLinkKindSecond : kLinkKindFirst;
  return static_cast<size_t>(kind) < world.unitTypes.size() ? &world.unitTypes[static_cast<size_t>(kind)] : nullptr;
}

// A missing or held back centre counts as strength 0, which refuses any progress above 0 on an
// ordinary hex.
float CentreStrength(CWorld& world, uint32_t cell) {
  const CUnitList* centre = FindStructureOnHex(world, cell, kHexCentrePosition);
  return centre != nullptr && !centre->IsHeldBack() ? centre->rec.strength : 0.0f;
}

void BuildLink(const MapPassContext& pass, HexDay& day, int slot, const UnitType& type) {
  CWorld& world = pass.world;
  HexCell& hex = *day.hex;
  CRegion& region = *day.region;
  float s = StructureSupportAt(world, day.cell, day.owner).weight;
  s *= DevelopmentFactor(day, day.development);
  // Needs are booked before the money and stock checks, so they count even on a day when no work
  // is done.
  const WorkMaterials materials = BookWorkNeeds(pass, region, type, s, 1.0f);
  const float scale = TypeMapScale(pass, type);
  // A region in debt only records what the day's work would have cost; a treasury of exactly 0
  // still builds.
  if (region.treasury < 0.0f) {
    region.dayUnpaidConstruction += TypeValuePerWork(pass, type, 1.0f, day.owner) * scale * s;
    return;
  }
  if (!WorkMaterialsInStock(region, materials) || !(type.baseValue > 0.0f)) return;
  const uint8_t countdown = hex.LoadLinkCountdown();
  // Each day worked adds one countdown step plus the share of the type's value that the work
  // covers. With countdown 119 and s / baseValue 0.1 it reaches 120 / 240 + 0.1 = 0.6, so an
  // ordinary hex needs a centre strength of at least 0.6.
  const float progress = std::min(1.0f, (countdown + 1) * kCountdownStep + s / type.baseValue);
  if (!day.special && progress > CentreStrength(world, day.cell)) return;
  // The day that starts from countdown 0 costs a fixed fifth of the scaled type value, whatever s
  // is; later days cost by the work done.
  const float cost = countdown == 0 ? UnitTypeValueAgainst(world, type, 0, 0.0f, day.owner) * scale * kFirstWorkShare
                                    : TypeValuePerWork(pass, type, 1.0f, day.owner) * scale * s;
  PayWork(region, cost, materials);
  const int32_t reached = std::clamp(platform::TruncateToInt32(progress * kLinkCountdownFull), 0, 255);
  hex.StoreLinkCountdown(static_cast<uint8_t>(reached));
  if (reached >= kLinkCountdownFull) {
    SetHexLinkPending(world, day.cell, true, slot, false);
    SetHexLinkPending(world, day.cell, false, slot, false);
  }
}

void ChargeLinkUpkeep(const MapPassContext& pass, HexDay& day, int slot, const UnitType& type) {
  CRegion& region = *day.region;
  const float upkeep =
      LinkUpkeepPerDay(pass.world, {pass.hexSize, pass.mapScale, pass.economy.wmRelRate}, type, day.owner);
  const int kind = (day.hex->LoadLinkSlot(slot) & hex_link_bits::kSecondKind) != 0 ? 1 : 0;
  // The sums hold yearly amounts: a daily upkeep of 2 adds 730 to both. The treasury is not
  // touched here.
  region.extraSocialBase += upkeep * kDaysPerYear;
  region.linkUpkeep[kind] += upkeep * kDaysPerYear;
  ++region.linkCount[kind];
}

}  // namespace

void WorkHexLinks(const MapPassContext& pass, HexDay& day) {
  CWorld& world = pass.world;
  HexCell& hex = *day.hex;
  // The countdown belongs to the hex, not to the slot, so slot 1 goes on from whatever slot 0
  // stored.
  for (int slot = 0; slot < 2; ++slot) {
    uint8_t nibble = SlotNibble(hex, slot);
    if ((nibble & hex_link_bits::kEndsPresent) == 0) continue;
    if ((nibble & hex_link_bits::kClosed) != 0) {
      WearHexLink(world, day.cell, slot);
      continue;
    }
    const UnitType* type = LinkType(world, hex, slot);
    if (type == nullptr) continue;
    // A link without the construction flag is still built on while the countdown is short of full,
    // and it also pays upkeep below once the countdown is above 0.
    const bool building =
        (nibble & hex_link_bits::kUnderConstruction) != 0 || hex.LoadLinkCountdown() < kLinkCountdownFull;
    if (building && day.development != 0) BuildLink(pass, day, slot, *type);
    // Building may have changed the flags; read again, a link finished just now pays upkeep the
    // same day.
    nibble = SlotNibble(hex, slot);
    if ((nibble & hex_link_bits::kEndsPresent) != 0 &&
        (nibble & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) == 0 && hex.LoadLinkCountdown() != 0)
      ChargeLinkUpkeep(pass, day, slot, *type);
  }
}
