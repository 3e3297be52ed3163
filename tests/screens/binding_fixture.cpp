/*
 * Builds a small fixed world and an empty panel on which tests resolve what a screen object is
 * bound to. BuildBindingWorld lays down regions, hex owners, units, a news item and a research
 * entry in that order, and returns pointers to the records tests need. The fixture then wires
 * screens, gui and world together; Add places an object on the panel and Resolve asks for its
 * sources.
 */
#include "binding_fixture.h"

#include "gui/gui_object_factory.h"
#include "regions/news_text.h"
#include "world/hex_position.h"
#include "world/news_list.h"
#include "world/research_list.h"
#include "world/unit.h"

namespace {

using namespace binding_world;

constexpr uint32_t kTwoRegionEvent = 12;

// The map is 8 cells wide, so cell 10 is column 2, row 1; a change of the width in AllocateMap
// must be made here and in AddUnit too.
uint32_t PositionOf(uint32_t cell) { return PackHexPosition(static_cast<int>(cell % 8), static_cast<int>(cell / 8)); }

CUnitList* AddUnit(CWorld& world, uint32_t id, int owner, uint32_t cell, int type) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = static_cast<uint16_t>(type);
  unit->rec.owner = static_cast<uint8_t>(owner);
  unit->rec.column = static_cast<int16_t>(cell % 8);
  unit->rec.row = static_cast<int16_t>(cell / 8);
  unit->rec.strength = 10.0f;
  unit->type = &world.unitTypes[static_cast<size_t>(type)];
  return world.AddUnit(std::move(unit));
}

}  // namespace

BindingWorldParts BuildBindingWorld(CWorld& world) {
  world.Reset();
  world.AllocateMap(8, 6, 0);
  const char* const names[] = {"", "Aldmark", "Borrowen", "Corvale", "Dunmere"};
  // Parents are given by regionId, which is 100 + number, not by slot: 103 puts region 2 under
  // region 3, and 101 puts region 4 under region 1.
  const uint16_t parents[] = {0, 0, 103, 0, 101};
  for (int number = 1; number <= 4; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    region->regionId = static_cast<uint16_t>(100 + number);
    region->parentRegion = parents[number];
    region->name = names[number];
    world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
  }
  world.placeholderRegion->name = "Unowned";
  world.gameState.highestSlot = 4;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];

  world.map.Cell(kLocalHex)->owner = 1;
  world.map.Cell(kLocalHex)->secondRegion = 2;
  world.map.Cell(kEnemyHex)->owner = 2;
  // Only regions 1 to 4 exist, so this hex has an owner number with no region behind it.
  world.map.Cell(kOrphanHex)->owner = 7;
  world.map.Cell(kCorvaleHex)->owner = 3;

  world.unitTypes[kStructureType].name = "Fort";
  world.unitTypes[kTankType].name = "Tank";

  BindingWorldParts parts;
  parts.enemyUnit = AddUnit(world, 0x02800001, 2, kLocalHex, kTankType);
  parts.enemyUnit->rec.workingOrders.word[3] = PositionOf(kCorvaleHex);
  parts.orphanUnit = AddUnit(world, 0x01800001, 1, kOrphanHex, kTankType);
  parts.structure = AddUnit(world, 0x02800002, 2, kEnemyHex, kStructureType);
  parts.structure->rec.flags |= unit_flags::kStructure;
  parts.structure->rec.positionByte = kHexCentrePosition;
  // Linking comes after the last AddUnit and after the structure's flags and position byte are
  // set, so the chains are built from finished units.
  world.LinkUnitsToHexChains();

  auto event = std::make_unique<EventDefinition>();
  event->id = kTwoRegionEvent;
  event->parameterKinds[0] = news_parameter::kRegion;
  event->parameterKinds[1] = news_parameter::kRegion;
  world.eventDefinitions[kTwoRegionEvent] = std::move(event);
  auto news = std::make_unique<CNewsList>(2);
  news->rec.eventId = kTwoRegionEvent;
  news->rec.sourceRegion = 2;
  news->rec.subject = 3;
  news->rec.parameters[0] = 4;
  news->rec.parameters[1] = 3;
  news->composedText = "Borrowen and Corvale sign a pact";
  parts.news = world.news.LinkAtHead(1, std::move(news));

  auto entry = std::make_unique<CResearchList>();
  entry->rec.id = 1u << 24 | 1;
  entry->rec.kind = 2;
  entry->rec.itemIndex = kTankType;
  parts.tankEntry = world.AddResearchItem(std::move(entry));
  return parts;
}

BindingFixture::BindingFixture() : parts(BuildBindingWorld(world)) {
  screens.host = &gui;
  gui.screens = &screens;
  gui.services = &out;
  ui.gui = &gui;
  ui.world = &world;
  panel = std::make_unique<CHap>(screens, "PANEL");
  auto* root = new Cobjects();
  root->name = "root";
  root->rect = {0, 0, 400, 300};
  root->owner.hap = panel.get();
  panel->SetRoot(root);
}

// The destructor's body runs before the members are destroyed, so the map view lets go of its
// minimap while the panel's objects still exist.
BindingFixture::~BindingFixture() { gui.mapView.AttachMinimap(nullptr); }

Cobjects& BindingFixture::Add(uint16_t type, std::array<uint8_t, 4> bytes, int32_t value, int32_t display) {
  std::unique_ptr<Cobjects> made = CreateGuiObject(type);
  Cobjects* object = panel->root->AddChild(made.release());
  object->udefxc = bytes;
  object->udef = value;
  object->data = display;
  object->owner.hap = panel.get();
  object->rect = {10, 10, 110, 30};
  return *object;
}

BindingSources BindingFixture::Resolve(const Cobjects& object) {
  // An object without an owner panel is resolved as if the fixture's panel owned it.
  CHap& owner = object.Owner() != nullptr ? *object.Owner() : *panel;
  return ResolveBindingSources(BindingContext{ui, world, *panel, owner}, object);
}
