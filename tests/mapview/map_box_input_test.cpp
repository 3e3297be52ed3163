// The map box's mouse input on the sample game: synthetic mouse messages delivered to the map box's
// object as the GUI's input routes them, the commands read off the world's queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "gui/platform_object.h"
#include "mapview/map_editor_brush.h"
#include "mapview/map_view.h"
#include "platform/window_messages.h"
#include "regions/technology_table.h"
#include "screens/view_centre_selection.h"
#include "shell_support/screen_harness.h"
#include "support/placeable_centre.h"
#include "support/sample_game.h"
#include "units/unit_selection_rules.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/order_definition.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/view_centre.h"

namespace map_box_input_test {

namespace code = command_code;

// These three bits and the three on the next line belong to options word 2,
// Options().flagWords[2]. The bits that follow name their word beside them, and mixing up the
// words would silently set another option.
constexpr uint32_t kOrderOnLeftClick = 0x8, kReverseWheel = 0x10, kReverseButtons = 0x20;
constexpr uint32_t kSelectStackWithoutPopup = 0x1, kSelectBandWithoutPopup = 0x2, kSelectSingleWithoutPopup = 0x4;
constexpr uint32_t kShowUnits = 0x400000, kAutoPitch = 0x1000000;  // options word 1
constexpr uint32_t kFormationMoveShift = 0x800000;                 // options word 3
constexpr uint32_t kFormationMoveSpeed = 0x8000000;                // options word 3
// A wheel message carries its signed turn in the high word of wparam. One notch up is 120, so the
// value is 120 << 16 = 0x780000.
constexpr uint32_t kWheelUp = uint32_t{WHEEL_DELTA} << 16;

// A packed hex holds the column in its low 16 bits and the row in its high 16, each read back as a
// signed number. Moved(PackCentre(20, 15), 2, 0) gives PackCentre(22, 15). Nothing here wraps or
// clamps, so the caller picks an offset that stays on the map.
uint32_t Moved(uint32_t hex, int dx, int dy) {
  return PackCentre(static_cast<int16_t>(hex & 0xFFFF) + dx, static_cast<int16_t>(hex >> 16) + dy);
}

// Puts the map box on a screen of 800 by 600 over the sample world and gives the tests helpers
// that turn hexes into pointer positions. A test sends messages to the box, then reads the
// commands from h.sink and the state from h.ui, h.gui and view. Commands pile up in the sink until
// taken, so helpers and tests drain it before the step they measure.
class MapBoxInput : public testing::Test {
 protected:
  // Sets the options to a known state first, then shows the box, writes the popups the clicks may
  // open and gathers the player's units. The world is built anew with the harness for each test,
  // while the options outlive it.
  MapBoxInput() {
    // The options are shared by the whole program, so the copy has to be taken before the first
    // change below. The destructor puts it back.
    savedOptions_ = Options();
    // Clicks offer a hex's units, a band selects them, orders go on the right button, the map stays
    // flat.
    Options().flagWords[1] = (Options().flagWords[1] | kShowUnits) & ~kAutoPitch;
    // One bit is set and five are cleared, so a test sees the same mouse behaviour whatever an
    // earlier test or the defaults left in this word.
    Options().flagWords[2] =
        (Options().flagWords[2] | kSelectBandWithoutPopup) &
        ~(kSelectStackWithoutPopup | kSelectSingleWithoutPopup | kOrderOnLeftClick | kReverseWheel | kReverseButtons);
    view.pitchDegrees = 0.0f;
    h.ShowMapBox(box);
    view.CentreOnHex(PackCentre(20, 15));
    h.Write({.name = "POPUPMENUMAPU", .objects = {{.name = "LB1"}}, .popupMenu = true});
    h.Write({.name = "POPUPMENUMAP", .objects = {{.name = "B"}}, .popupMenu = true});
    h.Write({.name = "POPUPMENUMAPO", .objects = {{.name = "B"}}, .popupMenu = true});
    h.Write({.name = "POPUPMENUMAPT", .objects = {{.name = "B"}}, .popupMenu = true});

    // The walk keeps the first unit found on each hex that is selectable by the local region, is
    // no structure, is not carried and has a position. So own[0] and own[1] stand on different
    // hexes, which the band, stack and formation tests rely on.
    const int local = LocalRegionIndex(h.world);
    h.world.ForEachUnit([&](CUnitList& unit) {
      if (IsSelectableUnit(unit, local) && !unit.IsStructure() && unit.rec.carrier == 0 &&
          (unit.rec.flags & unit_flags::kCarried) == 0 && unit.Position() != 0 &&
          std::none_of(own.begin(), own.end(), [&](CUnitList* u) { return u->Position() == unit.Position(); }))
        own.push_back(&unit);
      // Returning true keeps the walk going; the searches further down return false to stop early.
      return true;
    });
  }
  // Runs after a failed assertion too, so tests may change any option without undoing it
  // themselves.
  ~MapBoxInput() override { Options() = savedOptions_; }

  // The screen point over a hex's centre.
  std::pair<int, int> ScreenOf(uint32_t hex) {
    // The casts take the halves as signed 16-bit numbers, column low and row high, the same
    // unpacking as in Moved.
    const MapPoint centre = HexCentre(static_cast<int16_t>(hex & 0xFFFF), static_cast<int16_t>(hex >> 16));
    // Projects with the view's present camera, so the result holds until the camera moves again.
    // Map points count y downwards and the scene counts it upwards, hence the map height minus the
    // centre's y.
    const auto screen = ProjectScenePoint(view.CameraMatrix(), MapProjectionMatrix(800, 600), view.Viewport(),
                                          {centre.x, view.mapHeightPx - centre.y, 0.0f});
    EXPECT_TRUE(screen.has_value());
    // Mouse messages carry whole pixels. Rounding to the nearest keeps the point within a pixel of
    // the hex's centre, where plain truncation would pull it to one side.
    return {static_cast<int>(std::lround(screen->x)), static_cast<int>(std::lround(screen->y))};
  }
  // Two units of other regions the local region is put at war with, the first moved to a hex where
  // nothing stood (the second waits elsewhere).
  struct EnemyHex {
    // Both pointers are null until units are found; the second one is filled last.
    CUnitList* units[2] = {};
    // Zero stands for no hex. Callers check for it before they use the pointers.
    uint32_t hex = 0;
  };
  // Finds the two units, declares war on their owners, looks for a free hex and moves the first
  // unit there, centring the view on it. If a step finds nothing it returns early with hex still
  // 0.
  EnemyHex PlaceEnemies() {
    EnemyHex enemy;
    const int local = LocalRegionIndex(h.world);
    h.world.ForEachUnit([&](CUnitList& unit) {
      // Takes live, free-standing units of any region but the local one. The first match fills
      // units[0], the next units[1], and the walk ends as soon as the second is set.
      if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner != local && unit.rec.carrier == 0 &&
          (unit.rec.flags & unit_flags::kCarried) == 0 && unit.Position() != 0)
        (enemy.units[0] == nullptr ? enemy.units[0] : enemy.units[1]) = &unit;
      return enemy.units[1] == nullptr;
    });
    if (enemy.units[1] == nullptr) return enemy;
    // The two units may have different owners, so both owners are added. The war is written
    // straight into the region's confirmed state, without a command, so the sink stays as it was.
    h.world.localRegion->confirmed.warSet.Add(enemy.units[0]->rec.owner);
    h.world.localRegion->confirmed.warSet.Add(enemy.units[1]->rec.owner);
    // Tries columns 10 to 49 of row 17 and stops at the first hex whose chain holds no unit. An
    // empty hex matters because the tests count the enemies there: one, then two.
    for (int column = 10; column < 50 && enemy.hex == 0; ++column) {
      int units = 0;
      // The comma expression counts the unit and then yields true, so the walk goes through the
      // whole chain.
      h.world.ForEachUnitOnHex(*CentreCellIndex(h.world.map, column, 17), [&](CUnitList&) { return ++units, true; });
      if (units == 0) enemy.hex = PackCentre(column, 17);
    }
    if (enemy.hex == 0) return enemy;
    // Only the first enemy goes there now. A test that wants two on the hex moves units[1] itself.
    MoveTo(*enemy.units[0], enemy.hex);
    view.CentreOnHex(enemy.hex);
    return enemy;
  }

  // Hands the message straight to the box's own handler, past the GUI's search for the object
  // under the pointer.
  void Send(int message, uint32_t wparam, int x, int y) { box.HandleMessage(message, wparam, x, y); }
  // Works out the screen point on each call, so a camera move between two messages is taken into
  // account and the pointer still lands on the named hex.
  void SendAt(int message, uint32_t wparam, uint32_t hex) {
    const auto [x, y] = ScreenOf(hex);
    Send(message, wparam, x, y);
  }
  // The button state in wparam is what it is just after the event: the left button is down with
  // the press and no button is down with the release.
  void LeftClick(uint32_t hex) {
    SendAt(WM_LBUTTONDOWN, MK_LBUTTON, hex);
    SendAt(WM_LBUTTONUP, 0, hex);
  }
  // Press and release fall on the same hex with no move between them, so the map box sees a click
  // and not a drag.
  void RightClick(uint32_t hex) {
    SendAt(WM_RBUTTONDOWN, MK_RBUTTON, hex);
    SendAt(WM_RBUTTONUP, 0, hex);
  }
  // Replaces the selection and throws away whatever commands are waiting, so that the next
  // TakeCommands shows just what the tested click posted. It reads no keys from the test; hold
  // Shift after it, as the tests do.
  void Select(std::initializer_list<const CUnitList*> units) {
    h.ui.ClearSelection();
    for (const CUnitList* unit : units) h.ui.SelectUnit(unit->rec.id, false, false);
    h.sink.TakeCommands();
  }
  std::vector<uint32_t> Selected() { return h.ui.unitSelection.Selection(); }
  // Moves a unit into another hex's chain.
  void MoveTo(CUnitList& unit, uint32_t hex) {
    // The unit has to leave its old chain before its position changes, because the removal goes by
    // the cell it is chained in. A negative chainCell means that it stands in no chain and there
    // is nothing to remove.
    if (unit.chainCell >= 0) h.world.RemoveUnitFromHex(static_cast<uint32_t>(unit.chainCell), unit);
    unit.rec.column = static_cast<int16_t>(hex & 0xFFFF);
    unit.rec.row = static_cast<int16_t>(hex >> 16);
    // The cell index is used without a check, so the target hex has to lie on the map.
    h.world.InsertUnitOnHex(*CentreCellIndex(h.world.map, unit.rec.column, unit.rec.row), unit);
  }

  // The last type of the table made a centre structure the player may place, and a hex of the
  // player's where it may stand now.
  std::optional<std::pair<uint32_t, int>> PlaceableSpot() {
    // Rewrites the type in this test's world, then searches for a cell where the local region may
    // place it. The answer is the hex first and the type number second, or nothing when no cell
    // will do.
    CWorld& world = h.world;
    const int type = static_cast<int>(UnitTypeTableCount(world)) - 1;
    MakePlaceableCentre(world.unitTypes[static_cast<size_t>(type)]);
    const std::optional<uint32_t> cell = PlaceableCell(world, world.localRegion->regionNumber, type);
    if (!cell) return std::nullopt;
    return std::pair{CellPosition(world.map, *cell), type};
  }

  // Has to stay ahead of view, which is a reference into it: members are initialised in the order
  // they are declared.
  ScreenHarness h;
  CMapView& view = h.gui.mapView;
  Cobjects box;
  std::vector<CUnitList*> own;  // the player's free units, one a hex

 private:
  // The options as they were before the constructor changed them.
  GameOptions savedOptions_;
};

// Zero and a null cell together mean that no hex is hovered. The test first hovers a real hex, so
// the later check shows that the old values are cleared and not merely never set.
TEST_F(MapBoxInput, HoverFollowsThePointerAndAboveTheMapThereIsNoHex) {
  const uint32_t hex = PackCentre(21, 14);
  SendAt(WM_MOUSEMOVE, 0, hex);
  EXPECT_EQ(h.ui.hoveredHex, hex);
  // Cells lie row after row, so row 14, column 21 is cell 14 times the width plus 21. On a map 64
  // wide that is 917.
  EXPECT_EQ(h.ui.hoveredHexCell, h.world.map.Cell(14 * h.world.map.Width() + 21));

  // With row 0 in the middle of the screen, a pointer 300 pixels above the top edge falls beyond
  // the map.
  view.CentreOnHex(PackCentre(20, 0));
  Send(WM_MOUSEMOVE, 0, 400, -300);  // above the first row
  EXPECT_EQ(h.ui.hoveredHex, 0u);
  EXPECT_EQ(h.ui.hoveredHexCell, nullptr);
}

// Left of a map that does not wrap there is no hex: no hover, no selected cell, no popup.
TEST(MapBoxInputOffTheMap, LeftOfAMapThatDoesNotWrapThereIsNoHex) {
  // The map is allocated with no flags, so its columns do not wrap. On a wrapping map a point left
  // of column 0 would be a hex near the right edge.
  ScreenHarness h([](CWorld& world) { world.AllocateMap(64, 40, 0); });
  Cobjects box;
  h.ShowMapBox(box);
  // Column 1 in the middle of the screen puts x = -300 well to the left of column 0.
  h.gui.mapView.CentreOnHex(PackCentre(1, 15));
  h.Write({.name = "POPUPMENUMAP", .objects = {{.name = "B"}}, .popupMenu = true});
  // This test does not use the fixture, so it saves and restores the one option word it changes.
  const uint32_t savedButtons = Options().flagWords[2];
  Options().flagWords[2] &= ~kReverseButtons;
  box.HandleMessage(WM_MOUSEMOVE, 0, -300, 300);
  EXPECT_EQ(h.ui.hoveredHex, 0u);
  box.HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON, -300, 300);
  box.HandleMessage(WM_LBUTTONUP, 0, -300, 300);
  EXPECT_EQ(h.ui.SelectedHex(), 0u);
  EXPECT_EQ(h.ui.selectedHexCell, nullptr);  // not cell 0
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAP"));
  EXPECT_TRUE(h.sink.TakeCommands().empty());
  Options().flagWords[2] = savedButtons;
}

// Two clicks on the same hex. The plain one opens the popup and puts the units into the group on
// offer, leaving the selection empty; the one with Shift skips the popup and selects them.
TEST_F(MapBoxInput, ALeftClickOffersTheHexsUnitsOrWithShiftSelectsThem) {
  ASSERT_GE(own.size(), 2u);
  const uint32_t hex = own[0]->Position();
  view.CentreOnHex(hex);
  LeftClick(hex);
  EXPECT_EQ(h.ui.SelectedHex(), hex);
  EXPECT_TRUE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(h.ui.unitSelection.InGroup(own[0]->rec.id));
  // An open popup would be in the way of the next check, which expects none to be open.
  h.gui.ClosePopups();

  // The key counts as held until the next call of Hold, so it covers both the press and the
  // release of the click.
  h.Hold({VK_SHIFT});
  LeftClick(hex);
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(h.ui.unitSelection.InSelection(own[0]->rec.id));
  EXPECT_TRUE(h.sink.TakeCommands().empty());  // a selection is this machine's own
}

// With the setting that selects a stack without the popup, a plain click selects the hex's units,
// and the right click orders them.
TEST_F(MapBoxInput, WithTheStackSettingALeftClickSelectsTheHexsUnitsAndTheRightClickOrdersThem) {
  ASSERT_GE(own.size(), 2u);
  Options().flagWords[2] |= kSelectStackWithoutPopup;
  const uint32_t hex = own[0]->Position();
  view.CentreOnHex(hex);
  LeftClick(hex);
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(h.ui.unitSelection.InSelection(own[0]->rec.id));
  EXPECT_FALSE(h.ui.unitSelection.InSelection(own[1]->rec.id)) << "only the clicked hex's units";
  EXPECT_TRUE(h.sink.TakeCommands().empty());

  // The target lies two columns from the units, so the order sends them to another hex than their
  // own.
  const uint32_t target = Moved(hex, 2, 0);
  RightClick(target);
  const std::vector<CGameCommand> commands = h.sink.TakeCommands();
  // The clicked hex may hold more units than own[0], each with its own order, so the test looks
  // for the order whose arg1 is this unit's id instead of expecting a single command.
  const auto order = std::find_if(commands.begin(), commands.end(), [&](const CGameCommand& command) {
    return command.rec.code == code::kIssueMoveOrder && command.rec.arg1 == static_cast<int32_t>(own[0]->rec.id);
  });
  ASSERT_NE(order, commands.end());
  // In a move order arg0 is the target hex, arg1 the unit and arg2 the order kind.
  EXPECT_EQ(order->rec.arg0, target);
  EXPECT_EQ(order->rec.arg2, 1) << "a new selection's order kind is the move of the options";
}

// The map menu is what a left click offers when there are no units to offer. With the buttons
// reversed the same click must leave it closed.
TEST_F(MapBoxInput, ALeftClickOnAnEmptyHexOpensTheMapMenuUnlessTheButtonsAreReversed) {
  uint32_t empty = 0;
  for (int column = 18; column < 24 && empty == 0; ++column) {
    const uint32_t hex = PackCentre(column, 16);
    // The lookup below works on the selected hex, so each candidate is selected first. The search
    // tries columns 18 to 23 of row 16 and keeps the first with none of the player's units.
    SetViewCenter(h.world, column, 16);
    if (h.ui.OwnUnitsOnSelectedHex().empty()) empty = hex;
  }
  ASSERT_NE(empty, 0u);
  Options().flagWords[2] &= ~kReverseButtons;
  LeftClick(empty);
  EXPECT_TRUE(h.IsOpen("POPUPMENUMAP"));
  h.gui.ClosePopups();
  Options().flagWords[2] |= kReverseButtons;
  LeftClick(empty);
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAP"));
}

TEST_F(MapBoxInput, ABandSelectsThePlayersUnitsUnderIt) {
  ASSERT_GE(own.size(), 2u);
  const CUnitList& a = *own[0];
  const CUnitList& b = *own[1];
  // The band is dragged from the top left to the bottom right corner of the smallest box around
  // both units. With units at (12, 9) and (20, 5) it runs from (12, 5) to (20, 9), though no unit
  // stands on either corner.
  const int left = std::min(a.rec.column, b.rec.column), right = std::max(a.rec.column, b.rec.column);
  const int top = std::min(a.rec.row, b.rec.row), bottom = std::max(a.rec.row, b.rec.row);
  // Both corners must be on the screen to be dragged between. A failure here means that the
  // sample's units stand too far apart, not that the band is broken.
  ASSERT_LE(right - left, 30);
  ASSERT_LE(bottom - top, 20);
  view.CentreOnHex(PackCentre((left + right) / 2, (top + bottom) / 2));
  const uint32_t from = PackCentre(left, top), to = PackCentre(right, bottom);
  SendAt(WM_LBUTTONDOWN, MK_LBUTTON, from);
  SendAt(WM_MOUSEMOVE, MK_LBUTTON, to);
  // The band begins with the move while the button is down. The release ends it, gives up the
  // capture and makes the selection.
  EXPECT_TRUE(view.bandActive);
  SendAt(WM_LBUTTONUP, 0, to);
  EXPECT_FALSE(view.bandActive);
  EXPECT_FALSE(view.mouseCaptured);
  EXPECT_TRUE(h.ui.unitSelection.InSelection(a.rec.id));
  EXPECT_TRUE(h.ui.unitSelection.InSelection(b.rec.id));
}

// Runs Shift and the option that inverts it through their four combinations. The formation is kept
// when the two agree, both off or both on, and broken when just one of them is set.
TEST_F(MapBoxInput, ARightClickOrdersTheSelectionInFormationOrWithShiftToTheHex) {
  ASSERT_GE(own.size(), 2u);
  for (CUnitList* unit : own) unit->rec.branch = 0;
  const uint32_t target = Moved(own[0]->Position(), 2, 0);
  view.CentreOnHex(target);
  const struct {
    bool shift, invert, formation;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Shift " << c.shift << ", inverted " << c.invert);
    // Lets go of the Shift held by the round before, so that selecting the units starts with no
    // key down.
    h.Hold({});
    Options().flagWords[3] =
        c.invert ? Options().flagWords[3] | kFormationMoveShift : Options().flagWords[3] & ~kFormationMoveShift;
    Select({own[0], own[1]});
    if (c.shift) h.Hold({VK_SHIFT});
    RightClick(target);
    std::vector<std::pair<int32_t, uint32_t>> moves;
    for (const CGameCommand& command : h.sink.TakeCommands()) {
      if (command.rec.code == code::kIssueMoveOrder) moves.emplace_back(command.rec.arg1, command.rec.arg0);
    }
    // In formation each unit moves by the same step as the first: own[0] goes two columns on, so
    // own[1] goes two columns on from its own hex. Out of formation both get the clicked hex.
    const uint32_t second = c.formation ? Moved(own[1]->Position(), 2, 0) : target;
    // The comparison is of whole lists, so it also fixes the order, own[0] before own[1], and that
    // there is one order for each unit.
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, uint32_t>>{{static_cast<int32_t>(own[0]->rec.id), target},
                                                                {static_cast<int32_t>(own[1]->rec.id), second}}));
    // Giving the order uses the selection up, which is why each round selects again.
    EXPECT_TRUE(Selected().empty());
  }
}

// With "bformationmovespeed:" a formation keeps to its slowest unit: every unit is told that speed
// (its intensity, 358); a move that breaks the formation (Shift) tells none.
TEST_F(MapBoxInput, AFormationMoveKeepsToItsSlowestUnitsSpeed) {
  ASSERT_GE(own.size(), 1u);
  // A unit of the player's of another type than the first.
  CUnitList* other = nullptr;
  // Speed belongs to the type, so two units of one type could not differ in it. The walk stops at
  // the first match.
  h.world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == own[0]->rec.owner && unit.IsLive() && !unit.IsStructure() && unit.rec.carrier == 0 &&
        unit.Position() != 0 && unit.rec.typeNumber != own[0]->rec.typeNumber)
      other = &unit;
    return other == nullptr;
  });
  ASSERT_NE(other, nullptr);
  h.world.unitTypes[own[0]->rec.typeNumber].speed = 40;
  h.world.unitTypes[other->rec.typeNumber].speed = 80;
  // Turns the speed option on and the inversion of Shift off, so a plain click means a formation
  // and Shift breaks it.
  Options().flagWords[3] = (Options().flagWords[3] | kFormationMoveSpeed) & ~kFormationMoveShift;
  const uint32_t target = Moved(own[0]->Position(), 2, 0);
  view.CentreOnHex(target);
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift" : "in formation");
    h.Hold({});
    Select({own[0], other});
    if (shift) h.Hold({VK_SHIFT});
    RightClick(target);
    std::vector<std::pair<int32_t, int32_t>> intensities;
    for (const CGameCommand& command : h.sink.TakeCommands())
      if (command.rec.code == code::kSetIntensity) intensities.emplace_back(command.rec.arg1, command.rec.arg2);
    // Intensity is a percentage of the unit's own speed that brings it down to the slowest: 40 of
    // 40 is 100, 40 of 80 is 50. In these commands arg1 is the unit and arg2 the intensity.
    const std::vector<std::pair<int32_t, int32_t>> slowest = {{static_cast<int32_t>(own[0]->rec.id), 100},
                                                              {static_cast<int32_t>(other->rec.id), 50}};
    // With Shift the expected list is empty: the units still get their move, but no intensity is
    // sent.
    EXPECT_EQ(intensities, shift ? decltype(slowest){} : slowest);
  }
}

// A release with no hover object under the pointer (a popup's pick took it away) still reaches the
// map that holds the capture: the order goes out and the map lets the mouse go, so the next click on
// the frame is not swallowed by the map.
TEST_F(MapBoxInput, ARightReleaseWithNoHoverObjectStillEndsTheMapsCapture) {
  ASSERT_GE(own.size(), 1u);
  const uint32_t target = Moved(own[0]->Position(), 2, 0);
  view.CentreOnHex(target);
  Select({own[0]});
  // The press goes to the box and makes the map take the capture, which the release has to find
  // again.
  SendAt(WM_RBUTTONDOWN, MK_RBUTTON, target);
  ASSERT_TRUE(view.mouseCaptured);
  Platform().ReleaseHoverObject();
  const auto [x, y] = ScreenOf(target);
  // Goes in through the GUI and not the box, because the routing is what is tested: with the hover
  // object gone, the capture alone leads the release to the map.
  h.gui.OnMouseButton(WM_RBUTTONUP, 0, x, y);
  EXPECT_FALSE(view.mouseCaptured);
  bool ordered = false;
  for (const CGameCommand& command : h.sink.TakeCommands()) ordered |= command.rec.code == code::kIssueMoveOrder;
  EXPECT_TRUE(ordered);
}

// The default order on a hex of enemy units: an attack on the one unit there, or on the hex when
// there are several.
TEST_F(MapBoxInput, TheDefaultOrderAttacksTheEnemyOnTheHex) {
  ASSERT_GE(own.size(), 2u);
  const EnemyHex enemy = PlaceEnemies();
  ASSERT_NE(enemy.hex, 0u);
  // The second round builds on the first: the first enemy is still on the hex when the other joins
  // it.
  for (const int onHex : {1, 2}) {
    SCOPED_TRACE(onHex);
    if (onHex == 2) MoveTo(*enemy.units[1], enemy.hex);
    Select({own[0]});
    // Minus one means that no order kind was picked, which leaves the choice to the click. It is
    // set again each round so that nothing carries over.
    h.gui.pointerModes.pendingOrderKind = -1;
    RightClick(enemy.hex);
    const std::vector<CGameCommand> commands = h.sink.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].rec.code, code::kIssueMoveOrder);
    // Kind 9 attacks a unit and names it in arg3; kind 11 attacks the hex and leaves arg3 at 0.
    EXPECT_EQ(commands[0].rec.arg2, onHex == 1 ? 9 : 11);
    EXPECT_EQ(static_cast<uint32_t>(commands[0].rec.arg3), onHex == 1 ? enemy.units[0]->rec.id : 0u);
  }
}

// The sample's order kinds that aim at a unit: the attack (9) on the one enemy of the hex, or, with
// two there, the target popup opened with the kind and the selection kept; the patrol (13) aims at
// nothing and goes as it is.
TEST_F(MapBoxInput, AnOrderAimedAtAUnitAsksWhichOneWhenTheHexOffersTwo) {
  ASSERT_GE(own.size(), 2u);
  // The program's order table holds the sample's order kinds for this test only.
  const std::vector<OrderDefinition> saved = SimTables().orders;
  {
    // The sample is loaded into a world and tables of its own, and just the order kinds are taken
    // over, so the world under test is not touched.
    CWorld scratch;
    SimulationTables tables;
    ASSERT_EQ(LoadSampleGame(scratch, &tables), kResultOk);
    SimTables().orders = tables.orders;
  }
  // Puts the program's table back when the test ends, even when an assertion leaves it early. It
  // refers to the saved copy, which is declared before it and so outlives it.
  struct Restore {
    const std::vector<OrderDefinition>& saved;
    ~Restore() { SimTables().orders = saved; }
  } restore{saved};
  const EnemyHex enemy = PlaceEnemies();
  ASSERT_NE(enemy.hex, 0u);
  // The round with both enemies has to come last, as moving the second one onto the hex is not
  // undone.
  const struct {
    int kind;
    bool both;
    bool popup;
    int32_t ordered;
    uint32_t target;
  } cases[] = {
      {9, false, false, 9, enemy.units[0]->rec.id},
      {13, false, false, 13, 0},
      {9, true, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.both ? ", two enemies" : ", one enemy"));
    if (c.both) MoveTo(*enemy.units[1], enemy.hex);
    // A popup left open by an earlier round would spoil the check of whether this click opened
    // one.
    h.gui.ClosePopups();
    Select({own[0]});
    h.gui.pointerModes.pendingOrderKind = c.kind;
    RightClick(enemy.hex);
    EXPECT_EQ(h.IsOpen("POPUPMENUMAPT"), c.popup);
    const std::vector<CGameCommand> commands = h.sink.TakeCommands();
    if (c.popup) {
      EXPECT_TRUE(commands.empty());
      EXPECT_EQ(Selected().size(), 1u) << "the selection waits for the popup's choice";
      continue;
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].rec.arg2, c.ordered);
    EXPECT_EQ(static_cast<uint32_t>(commands[0].rec.arg3), c.target);
  }
}

// First a right click with a unit selected, then a left click with none. Neither may order or open
// anything, and the right click must leave the selection as it was.
TEST_F(MapBoxInput, OffTheMapAClickSelectsNoCellAndOrdersNothing) {
  ASSERT_GE(own.size(), 1u);
  view.CentreOnHex(PackCentre(20, 0));
  Select({own[0]});
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 400, -300);
  Send(WM_RBUTTONUP, 0, 400, -300);
  EXPECT_EQ(h.ui.SelectedHex(), 0u);
  EXPECT_EQ(h.ui.selectedHexCell, nullptr);  // not cell 0
  EXPECT_TRUE(h.sink.TakeCommands().empty());
  EXPECT_EQ(Selected().size(), 1u);

  // With a unit still selected the left click would test something else; it has to be empty for
  // the popups to be what the click could open.
  h.ui.ClearSelection();
  Options().flagWords[2] &= ~kReverseButtons;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 400, -300);
  Send(WM_LBUTTONUP, 0, 400, -300);
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAP"));
  EXPECT_FALSE(h.IsOpen("POPUPMENUMAPU"));
  EXPECT_TRUE(h.sink.TakeCommands().empty());
}

TEST_F(MapBoxInput, DragsMoveTheCameraByThePointerDeltaTimesTheZoom) {
  view.SetZoom(1.25f, true);
  view.CentreOnHex(PackCentre(32, 20));
  // Setting up may have used the pointer already. The log is emptied so that it can be compared as
  // a whole.
  h.out.calls.clear();

  // Right drag: the map follows the pointer.
  float x0 = view.cameraX, y0 = view.cameraY;
  Send(WM_RBUTTONDOWN, MK_RBUTTON, 400, 300);
  Send(WM_MOUSEMOVE, MK_RBUTTON, 410, 295);
  // One screen pixel is 1.25 map pixels at this zoom. The pointer goes 10 right and 5 up, so the
  // camera goes 12.5 left and 6.25 up, where up is a larger cameraY.
  EXPECT_FLOAT_EQ(view.cameraX, x0 - 10 * 1.25f);
  EXPECT_FLOAT_EQ(view.cameraY, y0 + 5 * 1.25f);
  Send(WM_MOUSEMOVE, MK_RBUTTON, 413, 295);
  // Three more pixels to the right make 13 in all, 16.25 map pixels from the start. Each move adds
  // its distance from the pointer's last place, not from the press point.
  EXPECT_FLOAT_EQ(view.cameraX, x0 - 13 * 1.25f);
  Send(WM_RBUTTONUP, 0, 413, 295);
  EXPECT_FALSE(view.dragActive);
  // The pointer is confined and hidden once, when the drag begins, not again with the second move.
  // The release undoes both.
  EXPECT_EQ(h.out.calls, (std::vector<std::string>{"ConfinePointer(0, 0, 800, 600)", "HidePointer",
                                                   "ConfinePointer(none)", "ShowPointer"}));

  // Middle drag: the pointer is put back on the press point while the map scrolls.
  h.out.calls.clear();
  x0 = view.cameraX;
  Send(WM_MBUTTONDOWN, MK_MBUTTON, 400, 300);
  Send(WM_MOUSEMOVE, MK_MBUTTON, 420, 300);
  Send(WM_MOUSEMOVE, MK_MBUTTON, 400, 300);  // the pointer put back on the press point: no step
  // Twenty pixels to the right scroll the map by 25. The message caused by putting the pointer
  // back must add nothing, or it would undo the step.
  EXPECT_FLOAT_EQ(view.cameraX, x0 - 20 * 1.25f);
  Send(WM_MBUTTONUP, 0, 400, 300);
  EXPECT_EQ(h.out.calls, (std::vector<std::string>{"ConfinePointer(0, 0, 800, 600)", "HidePointer",
                                                   "WarpPointer(400, 300)", "ConfinePointer(none)", "ShowPointer"}));
}

TEST_F(MapBoxInput, TheWheelsSignFollowsTheOptionAndXButtonOneSelectsTheHex) {
  view.wheelImpulse = 0.0f;
  Send(WM_MOUSEWHEEL, kWheelUp, 400, 300);
  EXPECT_FLOAT_EQ(view.wheelImpulse, 120.0f);
  Options().flagWords[2] |= kReverseWheel;
  Send(WM_MOUSEWHEEL, kWheelUp, 400, 300);
  Send(WM_MOUSEWHEEL, kWheelUp, 400, 300);
  // The impulse adds up over the messages: 120 from the first notch, then twice -120 with the sign
  // reversed, which leaves -120.
  EXPECT_FLOAT_EQ(view.wheelImpulse, -120.0f);

  const uint32_t hex = PackCentre(22, 13);
  // The high word of wparam tells which extra button it is. The second one is tried first, so the
  // selection that follows can only come from the first.
  SendAt(WM_XBUTTONDOWN, uint32_t{XBUTTON2} << 16, hex);
  EXPECT_NE(h.ui.SelectedHex(), hex);
  SendAt(WM_XBUTTONDOWN, uint32_t{XBUTTON1} << 16, hex);
  EXPECT_EQ(h.ui.SelectedHex(), hex);
}

TEST_F(MapBoxInput, TargetingModesCompleteTheirCommandsOnAClick) {
  ASSERT_GE(own.size(), 1u);
  // Makes own[0] a unit that mode 7 can send: this type and category, full strength and no orders
  // in hand. The test of units on hold prepares its units the same way.
  CUnitList& dispatch = *own[0];
  dispatch.rec.typeNumber = 349;
  dispatch.rec.category = 0;
  dispatch.rec.strength = 1.0f;
  dispatch.rec.workingOrders = {};
  const uint32_t hex = Moved(dispatch.Position(), 1, 1);
  view.CentreOnHex(hex);
  // Lists for each mode the commands one click must post and the mode left afterwards, where 0
  // means that the mode has ended. Modes 2 and 6 stay on after the click.
  struct Case {
    int mode;
    std::vector<uint32_t> codes;
    int modeAfter;
  };
  const Case cases[] = {
      {1, {code::kSetHexUnitByte}, 0},
      {2, {}, 2},
      {3, {code::kSetOrderTargetHex}, 0},
      {4, {}, 0},
      {5, {}, 0},
      {6, {}, 6},
      {7, {code::kIssueMoveOrder}, 0},
  };
  // Five different numbers, so that the check after the loop can tell which setting went into
  // which field.
  h.ui.hotspotSettings = {11, 12, 13, 14, 15};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    h.ui.SetMapTargetingMode(c.mode);
    // Set again each round, since a click can change it: mode 6 stores the clicked hex here.
    h.gui.pointerModes.targetingSource = static_cast<int32_t>(PackCentre(3, 3));
    h.gui.pointerModes.targetingUnit = static_cast<int32_t>(dispatch.rec.id);
    h.sink.TakeCommands();
    LeftClick(hex);
    EXPECT_EQ(h.sink.TakeCodes(), c.codes);
    EXPECT_EQ(h.gui.pointerModes.targetingMode, c.modeAfter);
    if (c.mode == 6) {
      EXPECT_EQ(static_cast<uint32_t>(h.gui.pointerModes.targetingSource), hex);
    }
    if (c.mode == 1) {
      EXPECT_EQ(h.ui.SelectedHex(), PackCentre(3, 3));  // back to the source
    }
  }
  // No command in the table stands for the hotspot, so it is looked up in the world itself, under
  // the local region and the clicked hex.
  const CHotspot* hotspot = h.world.hotspots.Find(LocalRegionIndex(h.world), hex);
  ASSERT_NE(hotspot, nullptr);
  EXPECT_EQ(hotspot->rec.owner, LocalRegionIndex(h.world));
  // The settings do not go into the fields in the order they are listed: the first, 11, is byte22,
  // the second, 12, the group size, and the third, 13, the level.
  EXPECT_EQ((std::array<uint8_t, 5>{hotspot->rec.level, hotspot->rec.groupSize, hotspot->rec.byte22,
                                    hotspot->rec.requestKind, hotspot->rec.priorityStep}),
            (std::array<uint8_t, 5>{13, 12, 11, 14, 15}));
  EXPECT_EQ(hotspot->rec.refreshTick, h.world.gameState.currentTick);
  h.ui.SetMapTargetingMode(7);
  h.sink.TakeCommands();
  view.CentreOnHex(PackCentre(20, 0));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 400, -300);  // no hex: the command keeps waiting
  EXPECT_TRUE(h.sink.TakeCommands().empty());
}

// In menu mode the box must let each message pass without a trace, even with a unit selected and a
// world loaded.
TEST_F(MapBoxInput, WithoutAMapEveryMessageIsIgnored) {
  ASSERT_GE(own.size(), 1u);
  Select({own[0]});
  h.gui.mode = CGuiManager::kModeMenu;
  const float x0 = view.cameraX, wheel0 = view.wheelImpulse;
  const uint32_t hex = own[0]->Position(), selected = h.ui.SelectedHex();
  h.out.calls.clear();
  // The mouse messages are numbered in one run, from the move to the double click of the extra
  // buttons, so the loop covers presses, releases, double clicks and the wheel.
  for (int message = WM_MOUSEMOVE; message <= static_cast<int>(WM_XBUTTONDBLCLK); ++message) {
    // Both main buttons and the first extra button are marked in one wparam, so each message finds
    // the bits it would look at. The move that follows would show a drag or a hover that the
    // message had started.
    SendAt(message, MK_LBUTTON | MK_RBUTTON | (uint32_t{XBUTTON1} << 16), hex);
    SendAt(WM_MOUSEMOVE, MK_RBUTTON, Moved(hex, 2, 2));
  }
  EXPECT_EQ(view.cameraX, x0);
  EXPECT_EQ(view.wheelImpulse, wheel0);
  EXPECT_EQ(h.ui.SelectedHex(), selected);
  EXPECT_EQ(h.ui.hoveredHex, 0u);
  EXPECT_EQ(Selected().size(), 1u);
  EXPECT_TRUE(h.out.calls.empty());
  EXPECT_TRUE(h.sink.TakeCommands().empty());
}

TEST_F(MapBoxInput, WithOrdersOnTheLeftButtonALeftClickOrdersTheSelection) {
  ASSERT_GE(own.size(), 1u);
  // With this bit set the left button does what the right one does by default. The stack setting
  // is kept off, so that the click cannot be taken as a selection.
  Options().flagWords[2] |= kOrderOnLeftClick;
  Options().flagWords[2] &= ~kSelectStackWithoutPopup;
  const uint32_t target = Moved(own[0]->Position(), 2, 0);
  view.CentreOnHex(target);
  Select({own[0]});
  LeftClick(target);
  EXPECT_EQ(h.sink.TakeCodes(), (std::vector<uint32_t>{code::kIssueMoveOrder}));
  EXPECT_TRUE(Selected().empty());
}

TEST_F(MapBoxInput, InTheMapEditorAPressAndADragPaintTheHexesUnderThePointer) {
  h.gui.mode = CGuiManager::kModeMapEditor;
  h.gui.mapEditor.brushTerrain = 5;
  // Both bits are set: the editor is editing, and its brush paints terrain.
  h.gui.mapEditor.flags = brush_bits::kEditing | brush_bits::kPaintTerrain;
  const uint32_t first = own[0]->Position();
  const uint32_t second = ((first >> 16) << 16) | ((first & 0xFFFF) + 2);  // two columns on, same row
  auto terrainAt = [&](uint32_t hex) {
    return h.world.map
        .Cell(*CentreCellIndex(h.world.map, static_cast<int16_t>(hex & 0xFFFF), static_cast<int16_t>(hex >> 16)))
        ->TerrainIndex();
  };
  // If either hex already had terrain 5, the checks below would pass without any painting.
  ASSERT_NE(terrainAt(first), 5);
  ASSERT_NE(terrainAt(second), 5);
  view.CentreOnHex(first);
  SendAt(WM_LBUTTONDOWN, MK_LBUTTON, first);
  EXPECT_EQ(terrainAt(first), 5);
  // The press alone paints the hex under the pointer and must leave the other as it was until the
  // drag gets there.
  EXPECT_NE(terrainAt(second), 5);
  SendAt(WM_MOUSEMOVE, MK_LBUTTON, second);
  SendAt(WM_LBUTTONUP, 0, second);
  EXPECT_EQ(terrainAt(second), 5);
  EXPECT_TRUE(h.sink.TakeCommands().empty());  // the editor changes the map itself, not by commands
}

TEST_F(MapBoxInput, InTheMapEditorTheRightButtonTakesTheTerrainUnderThePointer) {
  h.gui.mode = CGuiManager::kModeMapEditor;
  MapEditorSettings& editor = h.gui.mapEditor;
  const uint32_t hex = own[0]->Position();
  // A reference into the map itself, so the terrain written next is what the click reads.
  HexCell& cell = *h.world.map.Cell(
      *CentreCellIndex(h.world.map, static_cast<int16_t>(hex & 0xFFFF), static_cast<int16_t>(hex >> 16)));
  // 0x40 | 9 is 73. The low five bits of it are 9, so a pick that took the whole byte would show
  // 73.
  cell.terrain = 0x40 | 9;  // only the low five bits are the terrain code
  struct Case {
    int mode;
    int32_t picked;
  };
  // In cell mode the click picks the 9 under the pointer. In unit mode both fields must keep the 3
  // they are reset to before each click.
  for (const Case c : {Case{kBrushModeCells, 9}, Case{kBrushModeUnits, 3}}) {
    editor.mode = c.mode;
    editor.brushTerrain = editor.terrainChoice = 3;
    SendAt(WM_RBUTTONDOWN, MK_RBUTTON, hex);
    SendAt(WM_RBUTTONUP, 0, hex);
    EXPECT_EQ(editor.brushTerrain, c.picked) << c.mode;
    EXPECT_EQ(editor.terrainChoice, c.picked) << c.mode;
  }
  // Hovering shows the terrain under the pointer.
  editor.shownTerrain = 0;
  // The editor is still in unit mode from the last round, so the terrain shown under the pointer
  // does not depend on cell mode.
  SendAt(WM_MOUSEMOVE, 0, hex);
  EXPECT_EQ(editor.shownTerrain, 9);
}

TEST_F(MapBoxInput, APlacementClickPlacesByCommandWhereTheTypeMayStand) {
  constexpr uint32_t kRepeatPlace = 1u << 17;  // options word 3
  // The round with repeat on comes second and leaves the placement mode running, which the check
  // on foreign land below goes on to use.
  for (const bool repeat : {false, true}) {
    SCOPED_TRACE(repeat);
    // Looked up each time: the first placement may fill its hex.
    const std::optional<std::pair<uint32_t, int>> spot = PlaceableSpot();
    ASSERT_TRUE(spot.has_value());
    const auto [hex, type] = *spot;
    view.CentreOnHex(hex);
    // Sets or clears the bit explicitly, whatever the options held before.
    Options().flagWords[3] = repeat ? Options().flagWords[3] | kRepeatPlace : Options().flagWords[3] & ~kRepeatPlace;
    h.gui.pointerModes.placementMode = 1;
    h.gui.pointerModes.placementUnitType = type;
    h.sink.TakeCommands();
    LeftClick(hex);
    const std::vector<CGameCommand> commands = h.sink.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].rec.code, code::kPlaceUnit);
    EXPECT_EQ(static_cast<uint32_t>(commands[0].rec.arg0), hex);
    EXPECT_EQ(commands[0].rec.arg1, type);
    // The third argument carries a float in an integer field, so it is read back through
    // Arg2AsFloat.
    EXPECT_EQ(commands[0].Arg2AsFloat(), 1.0f);
    EXPECT_EQ(h.gui.pointerModes.placementMode != 0, repeat) << "the mode ends unless placements repeat";
    EXPECT_FALSE(view.mouseCaptured);
  }
  // Where the type may not stand (another region's land) nothing is posted and the mode stays;
  // with Ctrl held the click does not place.
  const int local = h.world.localRegion->regionNumber;
  // Searches the cells for the first one owned by a region other than the local one. Owner 0 is
  // land that belongs to nobody and is passed over.
  uint32_t foreign = 0;
  for (uint32_t cell = 0; cell < h.world.map.CellCount() && foreign == 0; ++cell) {
    const int owner = h.world.map.Cell(cell)->LoadOwner();
    if (owner != 0 && owner != local) foreign = CellPosition(h.world.map, cell);
  }
  ASSERT_NE(foreign, 0u);
  view.CentreOnHex(foreign);
  LeftClick(foreign);
  EXPECT_TRUE(h.sink.TakeCommands().empty());
  EXPECT_NE(h.gui.pointerModes.placementMode, 0);
  const std::optional<std::pair<uint32_t, int>> spot = PlaceableSpot();
  ASSERT_TRUE(spot.has_value());
  // A fresh spot is looked up where the type may stand, so that Ctrl is the one thing that keeps
  // this click from placing.
  h.gui.pointerModes.placementUnitType = spot->second;
  view.CentreOnHex(spot->first);
  h.Hold({VK_CONTROL});
  LeftClick(spot->first);
  h.Hold({});
  EXPECT_TRUE(h.sink.TakeCommands().empty());
  // Neither of the last two clicks ended the placement mode, so it is ended here.
  h.ui.CancelMapPointerMode();
}

TEST_F(MapBoxInput, ALineTypeIsLaidFromTheFirstClickToTheSecondByLinkCommands) {
  // The sample data has no line type: one of its types is made one.
  const int lineType = own[0]->rec.typeNumber;
  UnitType& line = h.world.unitTypes[static_cast<size_t>(lineType)];
  const uint32_t savedFlags = line.typeFlags;
  line.typeFlags |= 0x80;  // laid along a line
  // The line runs three rows down the same column, which makes three steps from hex to hex.
  const uint32_t first = own[0]->Position(), second = Moved(first, 0, 3);
  view.CentreOnHex(first);
  Options().flagWords[3] &= ~(1u << 17);  // "brepeatplace:" off
  h.gui.pointerModes.placementMode = 1;
  h.gui.pointerModes.placementUnitType = lineType;
  h.sink.TakeCommands();
  LeftClick(first);
  EXPECT_TRUE(h.sink.TakeCommands().empty()) << "the first click starts the line";
  EXPECT_NE(h.gui.pointerModes.placementMode, 0);
  LeftClick(second);
  const std::vector<CGameCommand> commands = h.sink.TakeCommands();
  // Each step links two neighbouring hexes and sends a command for both ends: 3 x 2 = 6. The first
  // command names the hex of the first click, the last that of the second.
  ASSERT_EQ(commands.size(), 6u) << "three steps, one command for each end of each";
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].rec.code, code::kPlaceHexLink) << i;
    EXPECT_EQ(commands[i].rec.arg1, lineType) << i;
  }
  EXPECT_EQ(static_cast<uint32_t>(commands.front().rec.arg0), first);
  EXPECT_EQ(static_cast<uint32_t>(commands.back().rec.arg0), second);
  // With repeating placement off, the finished line ends the mode.
  EXPECT_EQ(h.gui.pointerModes.placementMode, 0);
  line.typeFlags = savedFlags;
}

TEST_F(MapBoxInput, ADoubleClickFillsTheHoverListWithTheHexsUnits) {
  ASSERT_GE(own.size(), 1u);
  const uint32_t hex = own[0]->Position(), empty = Moved(hex, 1, 0);
  // Sends the messages in the order Windows does for a double click: a press, a release, and the
  // double click in place of the second press.
  auto doubleClick = [&](uint32_t at) {
    view.CentreOnHex(at);
    SendAt(WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendAt(WM_LBUTTONUP, 0, at);
    SendAt(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  };
  // Collected in the order of the hex's chain. The hover list is compared as a whole, so it must
  // have the same order.
  std::vector<uint32_t> onHex;
  h.world.ForEachUnitOnHex(*CentreCellIndex(h.world.map, own[0]->rec.column, own[0]->rec.row), [&](CUnitList& unit) {
    onHex.push_back(unit.rec.id);
    return true;
  });
  doubleClick(hex);
  EXPECT_EQ(h.ui.hoverList, onHex);
  EXPECT_NE(std::find(onHex.begin(), onHex.end(), own[0]->rec.id), onHex.end());
  // The list is still full from the first double click, so this shows that an empty hex clears it
  // and does not leave the old units there.
  doubleClick(empty);
  EXPECT_TRUE(h.ui.hoverList.empty());
}

TEST_F(MapBoxInput, TheDispatchPassesOverAUnitOnHold) {
  ASSERT_GE(own.size(), 2u);
  CUnitList& nearer = *own[0];
  CUnitList& farther = *own[1];
  // The target is one column from the first unit, and the second is moved four columns beyond the
  // target. Without a hold the first is the closer one.
  const uint32_t hex = Moved(nearer.Position(), 1, 0);
  MoveTo(farther, Moved(hex, 4, 0));
  // Both units get the same type, category, strength and empty orders, so distance and the hold
  // bit are what sets them apart.
  for (CUnitList* unit : {&nearer, &farther}) {
    unit->rec.typeNumber = 349;
    unit->rec.category = 0;
    unit->rec.strength = 1.0f;
    unit->rec.workingOrders = {};
  }
  view.CentreOnHex(hex);
  for (const bool hold : {false, true}) {
    nearer.rec.workingOrders.word[12] = hold ? order_word12::kHold : 0;
    // The click that sends a unit also ends the mode, so each round turns it on again.
    h.ui.SetMapTargetingMode(7);
    h.sink.TakeCommands();
    LeftClick(hex);
    const std::vector<CGameCommand> commands = h.sink.TakeCommands();
    ASSERT_EQ(commands.size(), 1u) << hold;
    EXPECT_EQ(static_cast<uint32_t>(commands[0].rec.arg1), hold ? farther.rec.id : nearer.rec.id) << hold;
  }
}

TEST_F(MapBoxInput, CyclingFindsTheNextUnitOfTheSameKindBothWays) {
  ASSERT_GE(own.size(), 3u);
  for (CUnitList* unit : {own[0], own[1], own[2]})
    ASSERT_TRUE(unit->type == nullptr || (unit->type->typeFlags & 0x40) == 0) << "a type that cycles by its number";
  // A type number that no unit has, as the walk below checks. Giving it to two units makes each
  // the other's only match.
  constexpr uint16_t kRare = 21999;
  const uint16_t savedTypes[] = {own[0]->rec.typeNumber, own[1]->rec.typeNumber};
  h.world.ForEachUnit([&](CUnitList& unit) {
    EXPECT_NE(unit.rec.typeNumber, kRare);
    return true;
  });
  own[0]->rec.typeNumber = own[1]->rec.typeNumber = kRare;
  // With just two units of the kind, the next one is own[1] in either direction.
  for (const bool forward : {true, false}) {
    // Moves the selection to a hex away from the units each time, so the second round cannot pass
    // on what the first one left.
    SetViewCenter(h.world, 2, 2);
    h.ui.CycleToNextUnit(own[0]->rec.id, forward);
    EXPECT_EQ(h.ui.SelectedHex(), own[1]->Position()) << forward;
  }
  // Now own[0] is alone in its kind, and the selection has to stay at (2, 2).
  own[1]->rec.typeNumber = savedTypes[1];  // no other unit of the kind: nothing moves
  SetViewCenter(h.world, 2, 2);
  h.ui.CycleToNextUnit(own[0]->rec.id, true);
  EXPECT_EQ(h.ui.SelectedHex(), PackCentre(2, 2));
  own[0]->rec.typeNumber = savedTypes[0];
}

}  // namespace map_box_input_test
