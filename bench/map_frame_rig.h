#pragma once
// What the map-frame benchmarks draw with: a graphics object on the given device, a GUI manager in
// game mode whose map box fills the screen (1,024 by 768 unless given), and its map view over a
// world, activated and laid out as a map load leaves it. The screen's size is set back when the rig
// goes.
#include <memory>

#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "mapview/map_view.h"
#include "shell_support/recording_gui_services.h"
#include "world/world.h"

struct MapFrameRig {
  static constexpr int kWidth = 1024, kHeight = 768;

  MapFrameRig(CWorld& world, std::unique_ptr<RenderDevice> device, int width = kWidth, int height = kHeight)
      : view(gui.mapView) {
    graphics.AttachDevice(std::move(device));
    Platform().clientRect = {0, 0, width, height};
    gui.services = &out;
    gui.mode = CGuiManager::kModeGame;
    box.rect = {0, 0, width, height};
    gui.mapBoxObject = &box;
    view.world = &world;
    view.graphics = &graphics;
    view.Activate();
    view.OnMapLoaded();
    view.CreateMeshes();
  }
  ~MapFrameRig() {
    view.ReleaseDeviceResources();
    graphics.Shutdown();
    Platform().clientRect = {};
  }

  // One frame 16 ms after the last, between the scene's begin and end.
  void Frame() {
    gui.previousFrameTick = gui.frameTick;
    gui.frameTick += 16;
    graphics.BeginScene();
    view.DrawFrame();
    graphics.EndScene();
  }

  CGraphics graphics;
  RecordingGuiServices out;
  CGuiManager gui;
  Cobjects box;
  CMapView& view;
};
