#pragma once
// The map view as the GUI manager and the window procedure use it. Stand-in: no map is drawn.
class CMapView {
 public:
  // Reloads the map meshes after the device was renewed.
  void CreateMeshes() { ++meshBuilds; }
  int meshBuilds = 0;
};
