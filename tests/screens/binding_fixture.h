#pragma once
// A small world and a screen to bind objects to: four regions (1 the local player's; 2 whose parent
// is 3; 4 whose parent is the local region), hexes with owners and unit chains, a structure, news
// items naming two regions, research entries of the local region; a GUI manager, a screen list and
// an interface controller installed as the program's, all of the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "shell_support/recording_gui_services.h"
#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/binding_sources.h"
#include "screens/game_interface.h"
#include "world/world.h"

namespace binding_world {
inline constexpr uint32_t kLocalHex = 9;       // owned by region 1, previously by region 2
inline constexpr uint32_t kEnemyHex = 20;      // owned by region 2; a structure at its centre
inline constexpr uint32_t kOrphanHex = 30;     // owned by region 7, which has no region record
inline constexpr uint32_t kCorvaleHex = 5;     // owned by region 3
inline constexpr int kStructureType = 3;
inline constexpr int kTankType = 5;
}  // namespace binding_world

// Fills the world; the units and news items it makes are returned through the pointers.
struct BindingWorldParts {
  CUnitList* enemyUnit = nullptr;    // region 2's, on the local hex, heading for Corvale's hex
  CUnitList* orphanUnit = nullptr;   // the local region's, on the hex of region 7
  CUnitList* structure = nullptr;    // region 2's, at the centre of the enemy hex
  CNewsList* news = nullptr;         // from region 2 about region 3; its parameters name 4 and 3
  CResearchList* tankEntry = nullptr;  // the local region's entry of unit type 5
};
BindingWorldParts BuildBindingWorld(CWorld& world);

class BindingFixture : public ::testing::Test {
 protected:
  BindingFixture();
  ~BindingFixture() override;

  // An object of the given type on the panel screen with binding bytes and value.
  Cobjects& Add(uint16_t type, std::array<uint8_t, 4> bytes, int32_t value = 0, int32_t display = 0);
  BindingSources Resolve(const Cobjects& object);

  CWorld world;
  BindingWorldParts parts;
  ScreenList screens;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface ui{&screens};
  GameInterfaceScope installed{ui};
  std::unique_ptr<CHap> panel;
};
