#pragma once
// The map's one camera and matrix convention (docs/mapview.md). Scene space: x = map x, y = map
// height in pixels - map y, the map on the plane z = 0. The camera matrix (MatrixMapCamera) is the
// device's world transform and the base of its matrix stack, the view transform is the identity,
// and the projection is a left-handed perspective over the map box's viewport. The frame draws
// with these matrices and the pointer is taken back through them, so both always agree.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "mapview/hex_geometry.h"

// The camera values the frame hands to the graphics layer.
struct MapCamera {
  float centreX = 0.0f;
  float centreDepth = 0.0f;
  float eyeHeight = 0.0f;
  float pitchRadians = 0.0f;
};

// The screen rectangle the map is drawn into (left, top, right, bottom).
struct MapViewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

inline constexpr float kMapFieldOfView = 0.7853982f;  // pi / 4
inline constexpr float kMapNearPlane = 1.0f;
inline constexpr float kMapFarPlane = 50000.0f;

glm::mat4 MapCameraMatrix(const MapCamera& camera);
// Perspective with a vertical field of view of kMapFieldOfView / aspect, aspect = width / height;
// the identity for a box without area.
glm::mat4 MapProjectionMatrix(int boxWidth, int boxHeight);

// The screen point a scene point is drawn at, and its depth (0 near .. 1 far); nothing behind the eye.
std::optional<glm::vec3> ProjectScenePoint(const glm::mat4& camera, const glm::mat4& projection,
                                           const MapViewport& viewport, const glm::vec3& scene);
// The map point under a screen point: the line from the eye through the screen point at depth 1
// meets the map plane. Nothing for a viewport without area or a line that never meets the plane.
std::optional<MapPoint> UnprojectToMap(const glm::mat4& camera, const glm::mat4& projection,
                                       const MapViewport& viewport, int screenX, int screenY, float mapHeightPx);
