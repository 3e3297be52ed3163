#pragma once
// A map view of its own: a GUI manager with recording services, a world with a map of the asked size,
// a graphics object on the null device, and the options at their defaults (auto pitch off unless a
// test turns it on).
#include <gtest/gtest.h>

#include <memory>

#include "shell_support/recording_gui_services.h"
#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "mapview/map_view.h"
#include "world/mapx_header.h"
#include "world/world.h"

class MapViewFixture : public testing::Test {
 protected:
  static constexpr int kBoxWidth = 1024, kBoxHeight = 768;
  static constexpr uint32_t kAutoPitch = 1u << 24;

  MapViewFixture() {
    ResetGameOptions(Options());
    Options().flagWords[1] &= ~kAutoPitch;
    Platform().clientRect = {0, 0, kBoxWidth, kBoxHeight};
    gui.services = &out;
    view.world = &world;
    view.graphics = &graphics;
    auto owned = std::make_unique<NullRenderDevice>(kBoxWidth, kBoxHeight);
    device = owned.get();
    graphics.AttachDevice(std::move(owned));
    view.boxRect = {0, 0, kBoxWidth, kBoxHeight};
    view.baseDistance = 0.0f;
  }
  ~MapViewFixture() override {
    ResetGameOptions(Options());
    Platform().clientRect = {};
    Platform().pressedObject = nullptr;
  }

  // A map of width x height hexes, loaded as a map load leaves the view.
  void Map(uint32_t width, uint32_t height, bool wraps) {
    world.AllocateMap(width, height, wraps ? map_flags::kWrapColumns : 0);
    view.ResetZoomLimits();
  }
  // The box and matrices as the game screen sets them (a map box object the size of the box).
  void Lay() {
    gui.mode = CGuiManager::kModeGame;
    box.rect = {0, 0, kBoxWidth, kBoxHeight};
    gui.mapBoxObject = &box;
    view.CreateMeshes();
  }

  RecordingGuiServices out;
  CGuiManager gui;
  CMapView& view = gui.mapView;
  CWorld world;
  CGraphics graphics;
  NullRenderDevice* device = nullptr;
  Cobjects box;
};
