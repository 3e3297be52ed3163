#pragma once
// The map view as the GUI manager and the window procedure use it. Stand-in: no map is drawn; a
// frame only clears the per-frame counters.
class CMapView {
 public:
  // Reloads the map meshes after the device was renewed.
  void CreateMeshes() { ++meshBuilds; }
  // Draws the map under the screens and starts the next frame's counts.
  void DrawFrame() {
    ++framesDrawn;
    hexesDrawnThisFrame = 0;
    unitsDrawnThisFrame = 0;
  }
  int meshBuilds = 0;
  int framesDrawn = 0;
  int hexesDrawnThisFrame = 0;
  int unitsDrawnThisFrame = 0;
};
