#pragma once
// The map view as the GUI manager, the window procedure and the view centre use it. Stand-in: no
// map is drawn; a frame only clears the per-frame counters, the zoom is kept within its limits
// for the callers that set it, and edge scrolling moves the view position.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "mapview/map_box.h"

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
  // Sets the zoom within its limits (the minimum wins when they cross); with `setTarget` the zoom
  // also becomes the target that wheel zooming moves toward, and the wheel's impulse stops.
  void SetZoom(float value, bool setTarget) {
    zoom = std::max(std::min(value, zoomMaximum), zoomMinimum);
    if (setTarget) {
      zoomTarget = zoom;
      wheelImpulse = 0.0f;
    }
  }

  // Recomputes the view after its position or the screens changed.
  void Relayout() { ++relayouts; }
  // Whether a packed hex lies within the drawn part of the map. Until the map is drawn nothing does.
  bool IsHexVisible(uint32_t hex) const {
    const int column = static_cast<int16_t>(hex & 0xFFFF), row = static_cast<int16_t>(hex >> 16);
    return hex != 0 && column >= visibleLeft && column < visibleRight && row >= visibleTop && row < visibleBottom;
  }

  int meshBuilds = 0;
  int relayouts = 0;
  float viewX = 0.0f;  // the view position edge scrolling moves
  float viewY = 0.0f;
  bool dragLock = false;     // a drag on the map holds the pointer: no edge scrolling, no tooltips
  bool redrawMarked = false; // the map is drawn again after a scroll
  int framesDrawn = 0;
  int hexesDrawnThisFrame = 0;
  int unitsDrawnThisFrame = 0;
  float zoom = 1.0f;
  float zoomTarget = 1.0f;
  float wheelImpulse = 0.0f;
  float zoomMinimum = 0.0f;
  float zoomMaximum = std::numeric_limits<float>::max();
  CHmapbox mapBox;
  // The columns and rows drawn (right and bottom exclusive).
  int visibleLeft = 0, visibleTop = 0, visibleRight = 0, visibleBottom = 0;
};
