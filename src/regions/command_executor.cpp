// The frame of the command executor: refusal, the copy of the pass, the switch by code group, and
// the outstanding-change count.
#include <mutex>

#include "regions/command_dispatch.h"
#include "world/command_codes.h"
#include "world/command_pass_tally.h"
#include "world/game_command.h"
#include "world/world.h"

int CGameCommand::Execute(CWorld& world, bool confirmed, int immediateSteps) {
  CRegion* region = world.PlayerRegion(rec.region);
  if (region == nullptr) return 0;
  // A refused immediate pass changes nothing, not even the counter; system commands still run.
  if (!confirmed && !IsSystem() && !ActsForRegion(world, rec.region, *region)) return 0;

  CommandPassTally tally(*region);
  const CommandGroup group = GroupOfCommand(rec.code);
  if (group == CommandGroup::kRegionState && !confirmed) {
    // The write and its count are one step for the simulation thread, which may be copying the
    // confirmed copy over the working copy.
    std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
    ApplyRegionStateSetter(*this, region->working);
    region->CountCommandPass(false);
    return tally.Raises();
  }
  switch (group) {
    case CommandGroup::kRegionState: ApplyRegionStateSetter(*this, region->confirmed); break;
    case CommandGroup::kRegionApplier: ApplyRegionApplierCommand(world, *this, *region, confirmed); break;
    case CommandGroup::kHex: ApplyHexCommand(world, *this, confirmed); break;
    case CommandGroup::kUnit: ApplyUnitCommand(world, *this, confirmed); break;
    case CommandGroup::kSystem: ApplySystemCommand(world, *this, *region, confirmed); break;
    case CommandGroup::kNone: break;
  }
  if (!confirmed) {
    region->CountCommandPass(false);
    return tally.Raises();
  }
  // The immediate pass raised the counter once for the executor and once for every applier step.
  // An applier that returns early now (the confirmed state already holds) would leave those steps
  // outstanding for good; they are made here, as the applier's own steps would have been.
  for (int missing = immediateSteps - 1 - tally.Lowers(); missing > 0; --missing) region->FinishChange(true);
  region->CountCommandPass(true);
  return 0;
}
