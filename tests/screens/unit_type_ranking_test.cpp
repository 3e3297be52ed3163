// Ranking the player's units of one type and the panel buttons that act on the units picked: the
// counts, which unit each pick takes (strength first, the hex between units of about the same
// strength), and the command each button posts at its pick's hex.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "action_fixture.h"
#include "screens/game_interface.h"
#include "shell_support/command_sink.h"
#include "shell_support/unit_stack.h"
#include "units/deploy_new_units.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace unit_type_ranking_test {

namespace code = command_code;

constexpr int kTypeSlot = 6;

class UnitTypeRanking : public ActionTest {
 protected:
  void SetUp() override {
    local = LocalRegionIndex(h.world);
    const CUnitList* first = FirstOwnUnitOnMap(h);
    ASSERT_NE(first, nullptr);
    hex = first->Position();
    // A type the player has no unit of, so that the test's units are the only ones ranked; one that
    // comes as five units.
    for (size_t t = 1; t < h.world.unitTypes.size() && type == 0; ++t) {
      bool owned = false;
      h.world.ForEachUnit([&](CUnitList& u) {
        owned = owned || (u.rec.typeNumber == t && u.rec.owner == local);
        return !owned;
      });
      if (owned) continue;
      units.clear();
      DeployNewUnits(h.world, local, static_cast<int>(t), 5, hex, false, &units);
      if (units.size() == 5) type = static_cast<int>(t);
      for (CUnitList* unit : units)
        if (type == 0) h.world.RetireUnit(*unit);
    }
    ASSERT_NE(type, 0);
    for (CUnitList* unit : units) unit->rec.positionByte = 0;
    h.ui.slotValues[kTypeSlot] = BindingValue::Number(type);
  }
  void Mark(CUnitList* unit, float strength, uint32_t mask12, uint32_t word15) {
    unit->rec.strength = strength;
    unit->rec.workingOrders.word[order_word::kMask] = mask12;
    unit->rec.workingOrders.word[order_word::kDeployment] = word15;
  }

  CommandSink sink{h.world};
  int local = 0, type = 0;
  uint32_t hex = 0;
  std::vector<CUnitList*> units;
};

TEST_F(UnitTypeRanking, CountsAndPicksAndTheButtonsActOnThePicks) {
  // Free units of strength 3 and 5 (the stronger passed over), one in the reserve, one tagged and
  // one held back from every pick.
  Mark(units[0], 3.0f, 0, 0);
  Mark(units[1], 5.0f, 0, 0);
  Mark(units[2], 4.0f, 0, order_word15::kReserve);
  Mark(units[3], 1.0f, order_word12::kRefit, order_word15::kUnderRepair);
  Mark(units[4], 0.5f, order_word12::kHold, 0);
  h.ui.RankUnitsOfType(local, type);
  EXPECT_EQ(h.ui.rankCounts[kRankFree], 2u);
  EXPECT_EQ(h.ui.rankCounts[kRankTotal], 3u);
  EXPECT_EQ(h.ui.rankCounts[kRankTagged], 1u);
  EXPECT_EQ(h.ui.rankCounts[kRankReserved], 1u);
  EXPECT_EQ(h.ui.rankUnits[kPickFree], units[0]->rec.id) << "the weaker free unit";
  EXPECT_EQ(h.ui.rankUnits[kPickInReserve], units[2]->rec.id);
  EXPECT_EQ(h.ui.rankUnits[kPickTagged], units[3]->rec.id);
  EXPECT_EQ(h.ui.rankUnits[kPickGeneral], units[0]->rec.id);

  h.ui.RankUnitsOfType(local, 0);
  EXPECT_EQ(h.ui.rankUnits[kPickFree], 0u) << "type 0 clears the ranking";

  using Posted = std::tuple<uint32_t, uint32_t, int32_t, int32_t>;  // code, hex, arguments 1 and 2
  const struct {
    int32_t action;
    Posted posted;
  } cases[] = {
      {1255, {code::kHexActivate, hex, local, 1}},
      {1254, {code::kHexActivate, hex, local, 0}},
      {1258, {code::kHexBuild, hex, local, 0}},
      {1257, {code::kHexBuild, hex, local, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "action " << c.action);
    h.ui.RankUnitsOfType(local, 0);
    Act({.action = c.action, .bindings = {0, 0, 0, kTypeSlot}});
    EXPECT_TRUE(sink.TakeCommands().empty()) << "nothing ranked, nothing posted";
    h.ui.RankUnitsOfType(local, type);
    Act({.action = c.action, .bindings = {0, 0, 0, kTypeSlot}});
    std::vector<Posted> posted;
    for (const CGameCommand& command : sink.TakeCommands())
      posted.emplace_back(command.rec.code, command.rec.arg0, command.rec.arg1, command.rec.arg2);
    EXPECT_EQ(posted, std::vector<Posted>{c.posted});
    EXPECT_EQ(h.ui.SelectedHex(), hex) << "centred on the pick";
    EXPECT_EQ(h.ui.rankUnits[kPickFree], units[0]->rec.id) << "ranked again";
  }

  h.ui.RankUnitsOfType(local, type);
  h.world.RetireUnit(*units[0]);
  Act({.action = 1255, .bindings = {0, 0, 0, kTypeSlot}});
  EXPECT_TRUE(sink.TakeCommands().empty()) << "a pick that died meanwhile";
}

}  // namespace unit_type_ranking_test
