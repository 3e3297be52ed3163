// The region applier codes: each passes its arguments to the region's applier, which chooses the copy
// and makes its own counter steps. Appliers that create records get the sequence number as the id.
#include <mutex>

#include "regions/command_dispatch.h"
#include "regions/conquest_choice.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

// A region hands over the stocks of its own units only: a peer's command names any unit id.
bool OwnsUnit(CWorld& world, const CRegion& region, int32_t unitId) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const CUnitList* unit = unitId != 0 ? world.FindUnitById(static_cast<uint32_t>(unitId)) : nullptr;
  return unit != nullptr && unit->rec.owner == region.regionNumber;
}

}  // namespace

void ApplyRegionApplierCommand(CWorld& world, CGameCommand& command, CRegion& region, bool confirmed) {
  namespace code = command_code;
  const GameCommandRecord& rec = command.rec;
  const uint32_t seq = rec.sequence;
  const int32_t a1 = rec.arg1;
  const int32_t a2 = rec.arg2;
  const int32_t a3 = rec.arg3;
  switch (rec.code) {
    case code::kTakeLoan: region.TakeLoan(world, confirmed, seq, a1); break;
    case code::kSettleConquest: ApplyConquestChoice(world, confirmed, region, a1, a2); break;
    case code::kRepayLoan: region.RepayLoan(world, confirmed, static_cast<uint32_t>(a1)); break;
    case code::kSetGovernmentChange: region.SetGovernmentChange(world, confirmed, a1); break;
    case code::kSetWorldMarketMember: region.SetWorldMarketMember(world, confirmed, a1); break;
    case code::kDeclareWar: region.DeclareWar(world, confirmed, a1, false); break;
    case code::kExecuteDeal: region.ExecuteDeal(world, confirmed, seq, a1, command.payload, false); break;
    case code::kAnnexInto: region.AnnexInto(world, confirmed, a1, 0, 0, false); break;
    case code::kBreakTreatySlot: region.BreakTreatySlot(world, confirmed, a1, a2, a3 != 0); break;
    case code::kCancelAllTreatiesWith: region.CancelAllTreatiesWith(world, confirmed, a1, a2 != 0, a3); break;
    case code::kSpawnFormerOwnerUnit: region.SpawnFormerOwnerUnit(world, confirmed, rec.arg0, a1); break;
    case code::kCloseLoan:
      // Confirmed only: the immediate pass runs under the command-queue lock, which must not be held
      // while the loans lock is taken. Id 0 names no loan (its lookup would only empty the cache).
      if (!confirmed || a1 == 0) break;
      if (CLoans* loan = world.FindLoanById(static_cast<uint32_t>(a1))) region.CloseLoan(world, true, *loan);
      break;
    case code::kCancelLoansWith: region.CancelLoansWith(world, confirmed, a1); break;
    case code::kStrikeOpposingBlocLeader: region.StrikeOpposingBlocLeader(world, confirmed, false); break;
    case code::kCreateUnit:
      region.CreateUnit(world, confirmed, seq, a1, command.Arg2AsFloat(), rec.arg0, static_cast<uint32_t>(a3));
      break;
    case code::kAbsorbUnitStocks:
      if (confirmed && OwnsUnit(world, region, a1)) region.AbsorbUnitStocks(world, static_cast<uint32_t>(a1), -1);
      break;
    case code::kDeployFromReserve:
      // A unit command in the region applier table: the unit with id a1, looked up and changed under
      // the units lock like every unit command.
      ApplyUnitCommand(world, command, confirmed);
      break;
    case code::kCreateUnitRecord:
      region.CreateUnitRecord(world, confirmed, seq, a1, a2, static_cast<uint32_t>(a3));
      break;
    case code::kSetNewsFlag: region.SetNewsFlag(confirmed, a1); break;
    case code::kAddToStateByte: region.AddToStateByte(confirmed, a1, a2); break;
    case code::kSetCapital: region.SetCapital(world, confirmed, rec.arg0, false); break;
    case code::kAddResearchItem:
      region.AddResearchItem(world, confirmed, seq, a1, a2, static_cast<uint32_t>(a3));
      break;
    case code::kMarkItemResearched: region.MarkItemResearched(world, confirmed, static_cast<uint32_t>(a1), true); break;
    case code::kSetItemStatusBits:
      if (a1 == 0) break;
      if (CResearchList* entry = world.FindResearchItemById(static_cast<uint32_t>(a1)))
        region.SetItemStatusBits(world, *entry, confirmed, static_cast<uint32_t>(a2), a3 != 0);
      break;
    default:
      break;
  }
}
