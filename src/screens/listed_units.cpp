#include "screens/listed_units.h"

#include <memory>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/binding_value.h"
#include "units/unit_shared_reads.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

void PostUnitCommand(CWorld& world, uint32_t code, uint32_t unitId, uint32_t mask, bool set) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, code);
  command->rec.arg1 = static_cast<int32_t>(unitId);
  command->rec.arg2 = static_cast<int32_t>(mask);
  command->rec.arg3 = set ? 1 : 0;
  CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

void ForEachListedUnit(CWorld& world, Coblistbox& list, bool enabledRows, bool selectNext,
                       const std::function<void(CUnitList&)>& visit) {
  const CWorld::UnitReadHold unitReaders(world);
  for (const BindingValue& value : list.SelectedRowValues(enabledRows)) {
    CUnitList* unit = value.As<CUnitList>();
    if (unit == nullptr || (unit_reads::Flags(*unit) & unit_flags::kDead) != 0) continue;
    visit(*unit);
  }
  if (!enabledRows && selectNext) list.SelectNextRow();
}

void RunListedUnits(CWorld& world, Coblistbox& list, bool enabledRows, bool selectNext) {
  ForEachListedUnit(world, list, enabledRows, selectNext,
                    [&](CUnitList& unit) { IssueHexCommand(world, unit.rec.id); });
}

void SetOrderMaskOfListedUnits(CWorld& world, Coblistbox& list, uint32_t mask, bool set, bool enabledRows,
                               bool selectNext) {
  ForEachListedUnit(world, list, enabledRows, selectNext, [&](CUnitList& unit) {
    PostUnitCommand(world, command_code::kSetOrderMask12, unit.rec.id, mask, set);
  });
}

void IssueHexCommand(CWorld& world, uint32_t unitId) {
  using namespace command_code;
  PostUnitCommand(world, kSetOrderMask12, unitId, order_word12::kRefit, false);
  PostUnitCommand(world, kSetOrderMask12, unitId, order_word12::kFlag30, true);
  PostUnitCommand(world, kSetOrderMask12, unitId, order_word12::kHold, true);
  PostUnitCommand(world, kAbsorbUnitStocks, unitId, 0, false);
}
