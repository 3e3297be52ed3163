// The unit selection on the sample game: which units enter the lists, the hot-key groups, and the
// selection's orders as they arrive in the world's command queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/interface_rig.h"
#include "support/sample_game.h"
#include "units/unit_selection_rules.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/view_centre.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace unit_selection_test {

namespace code = command_code;

// A queued command as the tests compare it: code, unit (argument 1), arguments 2 and 3.
using Order = std::tuple<uint32_t, int32_t, int32_t, int32_t>;

// Gathers pointers to the commands in the order ForEach visits them, leaving the queue as it is.
// The callback returns true to keep the walk going. The pointers refer to the queue's own
// commands, so read them before the queue is cleared.
std::vector<const CGameCommand*> Queued(CWorld& world) {
  std::vector<const CGameCommand*> commands;
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    commands.push_back(&command);
    return true;
  });
  return commands;
}

// Copies four fields out of the queued commands, so the result can be compared after the queue
// changes. Argument 0, which carries a move's hex, and the region are left out; a test that cares
// about them reads Queued itself.
std::vector<Order> QueuedOrders(CWorld& world) {
  std::vector<Order> orders;
  for (const CGameCommand* command : Queued(world))
    orders.emplace_back(command->rec.code, command->rec.arg1, command->rec.arg2, command->rec.arg3);
  return orders;
}

// The cast matches the signed argument 1 in Order; without it the braced lists would narrow an
// unsigned id.
int Id(const CUnitList* unit) { return static_cast<int>(unit->rec.id); }
// Takes a packed hex apart, with the column in the low 16 bits and the row in the high 16, shifts
// both and packs them again. The halves are read as signed. For example 0x00140005 is column 5,
// row 20; with dx 3 and dy -2 it becomes column 8, row 18.
uint32_t Moved(uint32_t hex, int dx, int dy) {
  return PackCentre(static_cast<int16_t>(hex & 0xFFFF) + dx, static_cast<int16_t>(hex >> 16) + dy);
}

// Gives the tests a freshly loaded sample game, an interface over it, and units that are free to
// be ordered. Tests alter unit records directly, which is fine because the world belongs to the
// fixture; the options do not, so they are saved and put back.
class UnitSelectionTest : public testing::Test {
 protected:
  // The ASSERTs check what the tests take for granted: a local region above 0, at least four of
  // its free units on different hexes, and one unit of another owner. Tests index own[0] to own[3]
  // without checking again.
  void SetUp() override {
    ASSERT_EQ(LoadSampleGame(world), kResultOk);
    local = LocalRegionIndex(world);
    ASSERT_GT(local, 0);
    // Walks the units once and fills both own and foreign. Returning true keeps the walk going,
    // since own needs the whole list.
    world.ForEachUnit([&](CUnitList& unit) {
      // A free unit is live, is no structure, stands on a hex of its own accord and is not in the
      // reserve. Being carried is tested twice, through the carrier link and through the flag, and
      // position 0 counts as no hex.
      const bool free = unit.IsLive() && !unit.IsStructure() && unit.rec.carrier == 0 && unit.Position() != 0 &&
                        !IsInReserve(unit) && (unit.rec.flags & unit_flags::kCarried) == 0;
      if (free && unit.rec.owner == local) own.push_back(&unit);
      // The null test keeps the first foreign unit found; later ones are passed over.
      if (free && unit.rec.owner != local && foreign == nullptr) foreign = &unit;
      return true;
    });
    ASSERT_GE(own.size(), 4u);
    ASSERT_NE(foreign, nullptr);
    // Three units on hexes of their own, for the formation.
    std::stable_sort(own.begin(), own.end(),
                     [](const CUnitList* a, const CUnitList* b) { return a->Position() < b->Position(); });
    // std::unique drops equal neighbours only, so it relies on the sort by position just above.
    // Positions 5, 5, 9 become 5, 9, and the stable sort makes the unit visited first the one that
    // stays on a shared hex.
    own.erase(std::unique(own.begin(), own.end(),
                          [](const CUnitList* a, const CUnitList* b) { return a->Position() == b->Position(); }),
              own.end());
    // Counted again because dropping units that share a hex may have shortened the list.
    ASSERT_GE(own.size(), 4u);
    // The options are global and outlive the fixture. The free-group test sets a bit in them,
    // which would otherwise leak into later tests.
    savedOptions = Options();
  }
  void TearDown() override { Options() = savedOptions; }

  // Keeps the order of its arguments. Selection() and Group() are compared with the result as
  // whole vectors, so the order of the units matters as well as their number.
  std::vector<uint32_t> Ids(std::initializer_list<const CUnitList*> units) {
    std::vector<uint32_t> ids;
    for (const CUnitList* unit : units) ids.push_back(unit->rec.id);
    return ids;
  }
  // Starts from an empty selection and picks the units one by one in the order given. That order
  // shows in the queued commands, and the first unit is the one a formation is measured from.
  void Select(std::initializer_list<const CUnitList*> units) {
    game.ClearSelection();
    for (const CUnitList* unit : units) game.SelectUnit(unit->rec.id, false, false);
  }
  // Dereferences the lookup without a check, so the unit must stand on the map. The units in own
  // and foreign were chosen with a position other than 0.
  uint32_t CellOf(const CUnitList& unit) { return *CentreCellIndex(world.map, unit.rec.column, unit.rec.row); }

  // The order of these members matters: rig is built from world, and gui and game are references
  // into rig. C++ initialises members in the order of declaration, so moving world below them
  // would hand out an object not yet built.
  CWorld world;
  InterfaceRig rig{world};
  CGuiManager& gui = rig.gui;
  CGameInterface& game = rig.game;
  GameOptions savedOptions;
  int local = 0;
  // The local player's free units, one to a hex, by ascending position. The pointers refer to
  // records held by the world.
  std::vector<CUnitList*> own;
  CUnitList* foreign = nullptr;
};

// Spoils three units in one way apiece, so that a unit slipping into the lists points at the
// condition that failed. The foreign unit and two ids meant to match nothing cover the remaining
// refusals.
TEST_F(UnitSelectionTest, OnlyThePlayersLiveUnitsEnterTheListsAndEachOnce) {
  CUnitList& dead = *own[1];
  CUnitList& typeless = *own[2];
  CUnitList& placed = *own[3];
  SetUnitFlags(dead.rec.flags, unit_flags::kDead);
  typeless.rec.typeNumber = 0;
  SetUnitFlags(placed.rec.flags, unit_flags::kStructure);

  // The same id comes twice in a row to show that a repeat adds nothing. The other ids must be
  // passed over without disturbing the one good pick.
  for (const uint32_t id :
       {own[0]->rec.id, own[0]->rec.id, dead.rec.id, typeless.rec.id, placed.rec.id, foreign->rec.id, 0u, 0xFFFFFFF0u})
    game.SelectUnit(id, false, false);
  EXPECT_EQ(game.unitSelection.Selection(), Ids({own[0]}));
  EXPECT_EQ(game.unitSelection.Group(), Ids({own[0]}));
  EXPECT_TRUE(game.unitSelection.Marked(own[0]->rec.id));
  // A pick also prepares the pointer: the pending order becomes the default from the options, and
  // selectionFlags[0] is 1 while something is selected. Clearing the selection sets that flag back
  // to 0.
  EXPECT_EQ(gui.pointerModes.pendingOrderKind, Options().unitOrderDefault);
  EXPECT_EQ(gui.pointerModes.selectionFlags[0], 1);

  // The rows of a list, with repeats and units no one may pick.
  game.SelectUnitRows(Ids({own[0], foreign, &dead, &typeless, &placed, own[0]}));
  EXPECT_EQ(game.unitSelection.Selection(), Ids({own[0]}));

  game.ClearSelection();
  EXPECT_TRUE(game.unitSelection.Empty());
  EXPECT_TRUE(game.unitSelection.Group().empty());
  EXPECT_FALSE(game.unitSelection.Marked(own[0]->rec.id));
  EXPECT_EQ(gui.pointerModes.selectionFlags[0], 0);
}

// Selects by map cell instead of by id. A cell may hold units that SetUp dropped from own for
// sharing a hex, so the test checks what the picked units have in common and does not compare an
// exact list.
TEST_F(UnitSelectionTest, ABandTakesThePlayersUnitsOnItsCellsOnce) {
  // The cell of own[0] is listed twice, which must not pick its units twice, and the foreign
  // unit's cell is included to show that the owner is tested per unit.
  const std::vector<uint32_t> cells = {CellOf(*own[0]), CellOf(*foreign), CellOf(*own[1]), CellOf(*own[0])};
  game.SelectUnitsOnCells(cells, false);
  // Checks that the picked units are live, local, no structures and without repeats. It works on a
  // copy of the selection, because adjacent_find sees repeats only after sorting and the real
  // order should stay untouched.
  const auto expectPickedOnce = [&] {
    std::vector<uint32_t> picked = game.unitSelection.Selection();
    for (uint32_t id : picked) {
      const CUnitList* unit = world.FindUnitById(id);
      ASSERT_NE(unit, nullptr);
      EXPECT_EQ(unit->rec.owner, local);
      EXPECT_TRUE(unit->IsLive() && !unit->IsStructure());
    }
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(std::adjacent_find(picked.begin(), picked.end()), picked.end());
  };
  expectPickedOnce();
  EXPECT_TRUE(game.unitSelection.InSelection(own[0]->rec.id));
  EXPECT_TRUE(game.unitSelection.InSelection(own[1]->rec.id));
  EXPECT_FALSE(game.unitSelection.InSelection(foreign->rec.id));
  // The foreign unit's cell is part of the band. If own[2] happens to stand there it is rightly
  // picked, so its absence can be tested only when the cells differ.
  if (CellOf(*own[2]) != CellOf(*foreign)) {
    EXPECT_FALSE(game.unitSelection.InSelection(own[2]->rec.id));
  }

  // Another band adds to the selection, and the units already picked stay once.
  game.SelectUnitsOnCells(std::vector<uint32_t>{CellOf(*own[2]), CellOf(*own[1])}, true);
  // The second band names the cell of own[1] again with the adding flag on, so this run would
  // catch a unit entered twice across two bands.
  expectPickedOnce();
  EXPECT_TRUE(game.unitSelection.InSelection(own[0]->rec.id));
  EXPECT_TRUE(game.unitSelection.InSelection(own[2]->rec.id));
}

// Shows two separate protections: an order skips units that are no longer the player's even while
// they are still listed, and the prune then takes them off the list.
TEST_F(UnitSelectionTest, UnitsThatDieOrChangeHandsLeaveAtThePruneAndAreNeverOrdered) {
  Select({own[0], own[1], own[2]});
  // Both changes are made straight in the records, without telling the selection. It still lists
  // the two units when the order below is given.
  SetUnitFlags(own[1]->rec.flags, unit_flags::kDead);
  own[2]->rec.owner = foreign->rec.owner;
  game.OrderSelectedUnits(1, 0, false, 0, true, 0, 0);  // settings only: one 341 a unit
  EXPECT_EQ(QueuedOrders(world), (std::vector<Order>{{code::kConfirmSpeed, Id(own[0]), 0, 0}}));
  game.PruneSelection(-1);
  EXPECT_EQ(game.unitSelection.Selection(), Ids({own[0]}));
  // The prune must clear the mark too, not just the list entry.
  EXPECT_FALSE(game.unitSelection.Marked(own[1]->rec.id));
}

// Units on branch 0 keep their place relative to the first selected unit, while the unit on branch
// 1 is sent to the target hex itself.
TEST_F(UnitSelectionTest, AMoveKeepsTheFormationExceptForBranchOne) {
  // Zeroes the branch of the whole list first, so own[2] is the one exception whatever the sample
  // game holds.
  for (CUnitList* unit : own) unit->rec.branch = 0;
  own[2]->rec.branch = 1;
  Select({own[0], own[1], own[2]});
  const uint32_t target = PackCentre(30, 20);
  // The shift is measured from the first selected unit to the target. With own[0] at column 10,
  // row 8, it is 20 and 12, so a unit at 12, 9 goes to 32, 21.
  const int dx = 30 - own[0]->rec.column;
  const int dy = 20 - own[0]->rec.row;
  game.OrderSelectedUnits(1, target, true, 0, false, 7, 0);
  std::vector<std::tuple<int32_t, uint32_t, int32_t, uint8_t, uint8_t, int>> moves;
  for (const CGameCommand* command : Queued(world)) {
    // Any command but a move ends the test here, so the loop also proves that no settings were
    // sent along with the order.
    ASSERT_EQ(command->rec.code, code::kIssueMoveOrder);
    moves.emplace_back(command->rec.arg1, command->rec.arg0, command->rec.arg2, command->rec.byte0, command->rec.byte1,
                       command->rec.region);
  }
  using Move = std::tuple<int32_t, uint32_t, int32_t, uint8_t, uint8_t, int>;
  // The 7 passed as the sixth argument of the order comes back in byte1. Own[2] gets the plain
  // target although it stands on another hex than own[0].
  EXPECT_EQ(moves, (std::vector<Move>{{Id(own[0]), target, 1, 255, 7, local},
                                      {Id(own[1]), Moved(own[1]->Position(), dx, dy), 1, 255, 7, local},
                                      {Id(own[2]), target, 1, 255, 7, local}}));
}

// Order 250 cancels what the units are doing. It must post no settings, even with edits pending.
TEST_F(UnitSelectionTest, StopCancelsAndSendsNoSettings) {
  // The three units differ in category and reserve so that just own[0] meets both conditions for
  // the extra flag command: category 1 and not in the reserve. Own[1] fails on the category,
  // own[2] on the reserve.
  own[0]->rec.category = 1;
  own[1]->rec.category = 2;
  own[2]->rec.category = 1;
  own[2]->rec.workingOrders.word[order_word::kDeployment] |= order_word15::kReserve;
  Select({own[0], own[1], own[2]});
  // Marks every setting as edited and gives them all a value. Without this the lack of settings
  // commands would prove nothing, as there would be nothing to send.
  game.unitSelection.orders.ordersDirty = 1;
  game.unitSelection.orders.orderMaskChanged = ~0u;
  game.unitSelection.orders.orderSettings.fill(3);
  game.OrderSelectedUnits(250, 0, false, 0, false, 0, 0);
  // The flag command for own[0] follows its own cancel and comes before the next unit's, so
  // commands are grouped by unit. Own[2] still gets its cancel while in the reserve.
  EXPECT_EQ(QueuedOrders(world), (std::vector<Order>{{code::kCancelOrders, Id(own[0]), 0, 0},
                                                     {code::kAddOrderFlags, Id(own[0]), 2, 0},
                                                     {code::kCancelOrders, Id(own[1]), 0, 0},
                                                     {code::kCancelOrders, Id(own[2]), 0, 0}}));
}

// Gives two units different values, then sets the value that b already has. A setting command must
// go to a alone, while both units get the closing confirmation.
TEST_F(UnitSelectionTest, OnlyTheChangedSettingsThatDifferArePosted) {
  CUnitList& a = *own[0];
  CUnitList& b = *own[1];
  SetOrderSettingValue(a.rec.workingOrders, 4, 1);
  SetOrderSettingValue(b.rec.workingOrders, 4, 2);
  // The two words differ in bit 0x800 alone. The top bit is set in both and must survive the edit.
  a.rec.workingOrders.word[order_word::kWord13] = 0x80000000u;
  b.rec.workingOrders.word[order_word::kWord13] = 0x80000800u;
  SetOrderByteValue(a.rec.workingOrders, kOrderByte3, 0x0F);
  SetOrderByteValue(b.rec.workingOrders, kOrderByte3, 0xCF);
  Select({&a, &b});
  // When the selected units disagree, the shared edit shows the marker kDiffers in place of one
  // unit's value.
  EXPECT_EQ(game.unitSelection.orders.orderSettings[4], SelectionOrderEdit::kDiffers);

  game.SetOrderSetting(1, 4, 2);
  EXPECT_EQ(QueuedOrders(world), (std::vector<Order>{{code::kSetOrderSetting, Id(&a), 4, 2},
                                                     {code::kConfirmSpeed, Id(&a), 0, 0},
                                                     {code::kConfirmSpeed, Id(&b), 0, 0}}));
  // Emptied before the next edit so that its commands are compared alone. The lists that follow
  // contain none of the earlier settings, so an edit is not sent a second time.
  world.commandQueue.Clear();
  // Sets bit 0x800 on top of what a unit has: 0x80000000 becomes 0x80000800. The command carries
  // the whole word, and b, which holds that value already, gets none.
  game.SetOrderSetting(0, 0x800, 1);
  EXPECT_EQ(QueuedOrders(world),
            (std::vector<Order>{{code::kSetOrderWord13, Id(&a), static_cast<int32_t>(0x80000800u), 0},
                                {code::kConfirmSpeed, Id(&a), 0, 0},
                                {code::kConfirmSpeed, Id(&b), 0, 0}}));
  world.commandQueue.Clear();
  // Turns 0x0F into 0xCF for a, which sets the two top bits together and keeps the low four. For b
  // the byte stays the same, so nothing but the confirmation is posted.
  game.SetOrderFlag(7, true);
  EXPECT_EQ(QueuedOrders(world), (std::vector<Order>{{code::kSetOrderByte3, Id(&a), 0xCF, 0},
                                                     {code::kConfirmSpeed, Id(&a), 0, 0},
                                                     {code::kConfirmSpeed, Id(&b), 0, 0}}));
}

// The intensity is the asked speed as a percentage of the type's base speed, rounded to a whole
// number. It is sent as a second command after the move.
TEST_F(UnitSelectionTest, ASpeedBecomesAnIntensityExceptForATypeWithoutBaseSpeed) {
  CUnitList& unit = *own[0];
  // The type record is shared by its units and normally read-only. The cast lets the test try
  // several base speeds on one unit, and the old speed is put back at the end.
  UnitType& type = const_cast<UnitType&>(*unit.type);
  const uint16_t baseSpeed = type.speed;
  Select({&unit});
  struct Case {
    uint16_t baseSpeed;
    int32_t speed;
    std::vector<Order> extra;
  };
  // With base 8 and speed 3 the sum is 3 x 100 / 8 = 37.5, which is posted as 38. A base speed of
  // 0 would mean dividing by zero, so that case expects the move alone.
  const std::vector<Case> cases = {
      {8, 3, {{code::kSetIntensity, Id(&unit), 38, 0}}},  // 37.5 to nearest
      {8, 2, {{code::kSetIntensity, Id(&unit), 25, 0}}},  //
      {3, 1, {{code::kSetIntensity, Id(&unit), 33, 0}}},  // 33.3
      {0, 3, {}},                                         // no base speed: no speed command
      {8, 0, {}},                                         // no speed asked
  };
  // Checks with EXPECT, not ASSERT, so a failing case does not leave before the type's speed is
  // restored.
  for (const Case& c : cases) {
    type.speed = c.baseSpeed;
    world.commandQueue.Clear();
    game.OrderSelectedUnits(1, PackCentre(5, 5), false, 0, false, 0, c.speed);
    std::vector<Order> expected = {{code::kIssueMoveOrder, Id(&unit), 1, 0}};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(QueuedOrders(world), expected) << c.baseSpeed << " " << c.speed;
  }
  type.speed = baseSpeed;
}

// Drives the group key with a hand-set clock. A second press of the same key less than 1000 ticks
// after the last one centres the view; the selection itself is made on every press.
TEST_F(UnitSelectionTest, AGroupKeySelectsTheGroupAndTheDoublePressCentresOnItsLastFreeUnit) {
  game.ClearGroup(0);
  Select({own[0], own[1], own[2]});
  ASSERT_TRUE(game.AssignSelectionToGroup(4, false));
  // Put in the reserve after joining the group. The unit therefore stays in Group() but falls out
  // of Selection(), which is why two expected lists are needed.
  own[2]->rec.workingOrders.word[order_word::kDeployment] |= order_word15::kReserve;  // in reserve: not the focus
  game.ClearSelection();
  // The group's units in unit-list order (ascending id); the focus is the last one free to move.
  std::vector<uint32_t> free = Ids({own[0], own[1]});
  std::vector<uint32_t> all = Ids({own[0], own[1], own[2]});
  std::sort(free.begin(), free.end());
  std::sort(all.begin(), all.end());
  // The list is sorted by id, so its last entry is the free unit with the highest id.
  const uint32_t focusHex = world.FindUnitById(free.back())->Position();
  const auto centre = [&] { return PackCentre(world.gameState.viewCentreColumn, world.gameState.viewCentreRow); };

  gui.frameTick = 10'000;
  game.SelectGroupByKey(4, false);
  EXPECT_EQ(game.unitSelection.Selection(), free) << "the reserve unit is pruned";
  EXPECT_EQ(game.unitSelection.Group(), all);
  EXPECT_EQ(centre(), 0u) << "one press does not centre";

  // A gap of 999 is the longest that still counts as a double press; the gap of exactly 1000
  // further down does not.
  gui.frameTick += 999;
  game.SelectGroupByKey(4, true);  // added again: still each unit once
  EXPECT_EQ(game.unitSelection.Selection(), free);
  EXPECT_EQ(game.unitSelection.Group(), all);
  EXPECT_EQ(centre(), focusHex);

  // Moves the view back to 0 so that the next centring, or the lack of one, can be seen.
  SetViewCenter(world, 0, 0);
  // The gap is measured from the previous press, not from the first: this press comes 1499 ticks
  // after the first but 500 after the second.
  gui.frameTick += 500;
  game.SelectGroupByKey(4, false);  // a third press soon after centres again
  EXPECT_EQ(centre(), focusHex);

  SetViewCenter(world, 0, 0);
  gui.frameTick += 1000;
  game.SelectGroupByKey(4, false);
  EXPECT_EQ(centre(), 0u) << "a second apart is not a double press";
  // Pressed in the same tick as key 4 before it, so the different key is the one reason not to
  // centre.
  game.SelectGroupByKey(5, false);  // another key is no second press, and its group is empty
  EXPECT_TRUE(game.unitSelection.Empty());
  EXPECT_EQ(centre(), 0u);
}

// Walks through the mode buttons on a prepared set of units. The sample may hold further units
// that fit, so most checks ask about single units and do not compare whole lists.
TEST_F(UnitSelectionTest, TheModeButtonsPickMoreOfTheSelectionsKind) {
  game.ClearGroup(0);
  const uint16_t type = own[0]->rec.typeNumber;
  // Makes three units alike in type and clears the base-bound and reserve marks, so that nothing
  // but the differences set below decides who joins.
  for (CUnitList* unit : {own[1], own[2], own[3]}) {
    unit->rec.typeNumber = type;
    ClearUnitFlags(unit->rec.flags, unit_flags::kBaseBound);
    unit->rec.workingOrders.word[order_word::kDeployment] &= ~order_word15::kReserve;
  }
  own[3]->rec.typeNumber = static_cast<uint16_t>(type + 1);
  own[0]->rec.workingOrders.word[order_word::kOrderType] = 0;
  own[1]->rec.workingOrders.word[order_word::kOrderType] = 0;  // idle: joins both lists
  own[2]->rec.workingOrders.word[order_word::kOrderType] = 5;  // under orders: joins the group only
  Select({own[0]});

  game.SelectByMode(7);  // no unit of the selection is in a group: nothing more
  EXPECT_EQ(game.unitSelection.Selection(), Ids({own[0]}));
  EXPECT_EQ(game.unitSelection.Group(), Ids({own[0]}));

  // Mode 3 adds units of the selected type. The idle own[1] enters both lists, own[2] with order
  // type 5 enters the group, and own[3] fails on its type.
  game.SelectByMode(3);
  EXPECT_TRUE(game.unitSelection.InSelection(own[1]->rec.id));
  EXPECT_TRUE(game.unitSelection.Marked(own[1]->rec.id));
  EXPECT_FALSE(game.unitSelection.InSelection(own[2]->rec.id));
  EXPECT_TRUE(game.unitSelection.InGroup(own[2]->rec.id));
  EXPECT_FALSE(game.unitSelection.InGroup(own[3]->rec.id)) << "another type";
  EXPECT_FALSE(game.unitSelection.InGroup(foreign->rec.id));

  game.SelectByMode(0);  // the selection is the whole group again
  EXPECT_EQ(game.unitSelection.Selection(), game.unitSelection.Group());
  EXPECT_TRUE(game.unitSelection.Marked(own[2]->rec.id));
  game.SelectByMode(1);  // the group less the selection's types: nothing of that type is left
  EXPECT_FALSE(game.unitSelection.InGroup(own[0]->rec.id));
  EXPECT_FALSE(game.unitSelection.InSelection(own[2]->rec.id));
  // Modes 8 and -1 are followed by no check; the calls simply have to return.
  game.SelectByMode(8);
  game.SelectByMode(-1);
}

// The view goes to the unit's destination if that is asked for and set, otherwise to the unit's
// hex. It stays where it is if the view is to be kept or the id matches no unit.
TEST_F(UnitSelectionTest, CentringOnAUnitTakesItsDestinationItsHexOrNothing) {
  CUnitList& unit = *own[0];
  const uint32_t destination = PackCentre(20, 9);
  const auto centre = [&] { return PackCentre(world.gameState.viewCentreColumn, world.gameState.viewCentreRow); };
  struct Case {
    uint32_t destination;
    bool keepView;
    bool useDestination;
    uint32_t expected;
  };
  // The third case asks for the destination while it is 0, which stands for none, so the unit's
  // own hex is expected. The fourth expects 0 because the view was just reset there.
  for (const Case& c : {Case{destination, false, true, destination}, Case{destination, false, false, unit.Position()},
                        Case{0, false, true, unit.Position()}, Case{destination, true, true, 0}}) {
    SetViewCenter(world, 0, 0);
    unit.rec.workingOrders.word[order_word::kDestination] = c.destination;
    game.CentreOnUnit(unit.rec.id, c.keepView, c.useDestination);
    EXPECT_EQ(centre(), c.expected) << c.destination << " " << c.keepView << " " << c.useDestination;
  }
  // The last case left the view at 0, so the check after these two calls shows that neither of
  // them moved it.
  game.CentreOnUnit(0, false, false);
  game.CentreOnUnit(0xFFFFFFF0u, false, false);
  EXPECT_EQ(centre(), 0u);
}

// A unit stores its group in a byte, so numbers outside 0 to 255 must be refused before they are
// cut down to one.
TEST_F(UnitSelectionTest, GroupNumbersOutsideTheBytesRangeAreRefused) {
  Select({own[0], own[1]});
  ASSERT_TRUE(game.AssignSelectionToGroup(9, false));
  const std::vector<uint32_t> ids = Ids({own[0], own[1]});
  // The values are chosen for what a cut to eight bits would make of them: 265 would turn into 9,
  // the very group in use, -1 into 255, and both 256 and 1 << 20 into 0.
  for (const int group : {256, -1, 265, 1 << 20}) {
    EXPECT_FALSE(game.AssignSelectionToGroup(group, false)) << group;
    EXPECT_FALSE(game.ClearGroup(group)) << group;
    EXPECT_FALSE(game.RenumberGroup(9, group)) << group;
    EXPECT_FALSE(game.RenumberGroup(group, 9)) << group;
    EXPECT_FALSE(game.SetGroupOfUnits(ids, group)) << group;
    EXPECT_EQ(game.AssignFreeGroup(ids, group), -1) << group;
    // Checked after the whole round of refused calls, so a call that returned failure but still
    // wrote the number would be caught.
    EXPECT_EQ(own[0]->rec.groupNumber, 9) << group;
    EXPECT_EQ(own[1]->rec.groupNumber, 9) << group;
  }
  // 255 is the highest number accepted, and a cleared unit goes back to 0, which means no group.
  ASSERT_TRUE(game.RenumberGroup(9, 255));
  EXPECT_EQ(own[0]->rec.groupNumber, 255);
  ASSERT_TRUE(game.ClearGroup(255));
  EXPECT_EQ(own[0]->rec.groupNumber, 0);
}

// The search for a free group starts at 1, or at 11 with the option set, and takes the first
// number not in use. A number counts as used if the group table or a unit holds it.
TEST_F(UnitSelectionTest, AFreeGroupIsFoundFromOneOrFromEleven) {
  // Group 0 stands for all groups here: the same call further down has to release group 12 before
  // 12 can be given out again.
  game.ClearGroup(0);
  const std::vector<uint32_t> first = Ids({own[0]});
  const std::vector<uint32_t> second = Ids({own[1]});
  const std::vector<uint32_t> third = Ids({own[2]});
  EXPECT_EQ(game.AssignFreeGroup(first, 0), 1);
  EXPECT_EQ(game.AssignFreeGroup(second, 0), 2);
  EXPECT_EQ(own[1]->rec.groupNumber, 2);

  Options().flagWords[3] |= 1u << 24;  // "bbattlegroupten:"
  EXPECT_EQ(game.AssignFreeGroup(third, 0), 11);
  EXPECT_EQ(game.AssignFreeGroup(third, 0), 12) << "11 is in use by the unit itself";
  game.ClearGroup(0);

  // A group still carried by a unit (as a loaded game brings it) is not free either.
  own[3]->rec.groupNumber = 11;
  // Number 11 was written to the unit's record alone, not to the group table. Expecting 12 shows
  // that the search looks at the units as well.
  EXPECT_EQ(game.AssignFreeGroup(first, 0), 12);
  game.ClearGroup(0);
  // Fills the table from 11 to the last number the search may give, with no units behind the
  // entries, so that the search runs out.
  for (int group = 11; group <= UnitSelection::kLastFreeGroup; ++group)
    game.unitGroups[static_cast<size_t>(group)].number = group;
  // When nothing is free, the substitute number is returned and also written to the unit; the call
  // does not leave the unit without a group.
  EXPECT_EQ(game.AssignFreeGroup(first, 0), UnitSelection::kNoFreeGroup);
  EXPECT_EQ(own[0]->rec.groupNumber, UnitSelection::kNoFreeGroup);
}

// Runs through the selection, group and default-order calls and expects the digest of the world to
// stay the same. The group numbers written to the units must therefore not count in the digest.
TEST_F(UnitSelectionTest, TheSelectionChangesTheWorldOnlyThroughCommands) {
  const WorldDigest before = BuildWorldDigest(world);
  Select({own[0], own[1], own[2]});
  game.AssignSelectionToGroup(6, false);
  game.AssignFreeGroup(Ids({own[3]}), 0);
  game.RenumberGroup(6, 7);
  game.SelectGroupByKey(7, false);
  game.SelectUnitsOnCells(std::vector<uint32_t>{CellOf(*own[0]), CellOf(*foreign)}, true);
  game.SummarizeSelection();
  game.LoadDefaultOrders();
  // Resets the mark for pending order edits by hand before the selection is cleared.
  game.unitSelection.orders.ordersDirty = 0;
  game.ClearSelection();
  // FirstDifference gives an empty text when the two digests agree; otherwise its text shows up in
  // the failure message.
  EXPECT_EQ(FirstDifference(before, BuildWorldDigest(world)), "");
  EXPECT_EQ(world.commandQueue.Count(), 0);

  Select({own[0], own[1]});
  // The other half of the rule: a real order does reach the queue, with one move for each of the
  // two units.
  game.OrderSelectedUnits(1, PackCentre(12, 12), false, 0, false, 0, 0);
  EXPECT_EQ(world.commandQueue.Count(), 2) << "the order went out as commands";
}

// Follows the stack links from the carrier and releases a unit only if it is the player's, carried
// and has strength left. Every other unit in the chain fails on one of these points.
TEST_F(UnitSelectionTest, ReleasingAStackLetsGoOfItsCarriedUnitsWithStrengthOnce) {
  CUnitList& carrier = *own[0];
  // Stack links hold the stored identity of the next unit, not its id.
  const auto link = [](CUnitList& from, const CUnitList& to) { from.rec.stackNext = to.rec.storedIdentity; };
  link(carrier, *own[1]);
  link(*own[1], *own[2]);
  link(*own[2], *own[3]);
  link(*own[3], *foreign);
  // The circle runs through own[1], own[2], own[3] and foreign and leaves out the carrier. A walk
  // that waited for the carrier to come round again would not end.
  link(*foreign, *own[1]);  // the links run in a circle
  // Gives all four the same carried state first, so each change below takes out one unit for one
  // reason. The foreign unit keeps both and is refused for its owner.
  for (CUnitList* unit : {own[1], own[2], own[3], foreign}) {
    SetUnitFlags(unit->rec.flags, unit_flags::kCarried);
    unit->rec.strength = 1.0f;
  }
  own[2]->rec.strength = 0.0f;                              // no strength left: stays
  ClearUnitFlags(own[3]->rec.flags, unit_flags::kCarried);  // not carried: stays
  game.ReleaseCarriedUnits(carrier.rec.id);
  // Own[1] gets its two commands once, although the circle leads back to it.
  EXPECT_EQ(QueuedOrders(world), (std::vector<Order>{{code::kSetOrderByte43, Id(own[1]), 255, 0},
                                                     {code::kAddOrderFlags, Id(own[1]), 0x4000000, 0}}));
}

// Edits the default orders with no units selected, then saves them. The edit stays in the
// interface until the save posts it as a single command for the region.
TEST_F(UnitSelectionTest, DefaultOrdersGoToTheRegionAsACommand) {
  game.LoadDefaultOrders();
  game.SetOrderSetting(1, 3, 2);  // no selection: nothing is posted
  EXPECT_EQ(world.commandQueue.Count(), 0);
  game.SaveDefaultOrders();
  const std::vector<const CGameCommand*> queued = Queued(world);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]->rec.code, code::kSetDefaultOrders);
  EXPECT_EQ(queued[0]->rec.region, local);
  // Setting 3 with value 2 lies in bits 6 and 7, two bits per setting: 2 << 6 is 0x80, and
  // shifting back by 6 gives 2.
  EXPECT_EQ((static_cast<uint32_t>(queued[0]->rec.arg2) >> 6) & 0x3, 2u);
  EXPECT_NE(static_cast<uint32_t>(queued[0]->rec.arg1) & 0x80000000u, 0u);
}

}  // namespace unit_selection_test
