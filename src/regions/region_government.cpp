// Government, capital, world market and annexation: stand-ins until these appliers are built. They
// make the counter steps of the full appliers, skip them where the full appliers return without
// one, and change nothing else.
#include "regions/hex_commands.h"
#include "regions/region.h"
#include "world/world.h"

// Full form: the selected copy's pending government type becomes the type; confirmed, "govtype"
// follows. Counter step.
void CRegion::SetGovernmentChange(CWorld&, bool confirmed, int) { FinishChange(confirmed); }

// Full form: a hex that is not a city of this region is refused without a counter step; otherwise
// the selected copy's capital moves there (confirmed: with the city units re-typed). Counter step.
void CRegion::SetCapital(CWorld& world, bool confirmed, uint32_t hex, bool) {
  const std::optional<uint32_t> cell = CommandHexCell(world, hex);
  const HexCell* target = cell ? world.map.Cell(*cell) : nullptr;
  if (target == nullptr || target->LoadOwner() != regionNumber || (target->LoadCellFlags() & hex_cell_flags::kCity) == 0)
    return;
  FinishChange(confirmed);
}

// Full form: joins or leaves the world market, with its fee, events and political effects. Counter
// step.
void CRegion::SetWorldMarketMember(CWorld&, bool confirmed, int) { FinishChange(confirmed); }

// Full form: the immediate pass only marks the working copy (no counter step); confirmed, a target of
// 0 in mode 0 runs the defeat check and nothing else, any other call joins this region to the target.
void CRegion::AnnexInto(CWorld&, bool confirmed, int target, int mode, int, bool) {
  if (!confirmed || (target == 0 && mode == 0)) return;
  FinishChange(true);
}

// Full form: confirmed only, the former owner of an occupied hex rises there.
void CRegion::SpawnFormerOwnerUnit(CWorld&, bool confirmed, uint32_t, int) {
  if (confirmed) FinishChange(true);
}
