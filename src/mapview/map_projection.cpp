/*
 * Builds the camera and projection matrices and takes points through them in both directions: a
 * scene point to its screen position and depth, and a screen point back to the map plane. The two
 * directions must stay exact inverses, or the pointer would pick a different spot from the one
 * drawn.
 */
#include "mapview/map_projection.h"

#include <cmath>
#include <glm/ext/matrix_double4x4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "gfx/device_matrix.h"

glm::mat4 MapCameraMatrix(const MapCamera& camera) {
  return MatrixMapCamera(camera.centreX, camera.centreDepth, camera.eyeHeight, camera.pitchRadians);
}

glm::mat4 MapProjectionMatrix(int boxWidth, int boxHeight) {
  if (boxWidth <= 0 || boxHeight <= 0) return glm::mat4(1.0f);
  const float aspect = static_cast<float>(boxWidth) / static_cast<float>(boxHeight);
  // A box of 1600 by 800 has aspect 2, so the vertical angle is pi / 8.
  return MatrixPerspectiveFovLH(kMapFieldOfView / aspect, aspect, kMapNearPlane, kMapFarPlane);
}

std::optional<glm::vec3> ProjectScenePoint(const glm::mat4& camera, const glm::mat4& projection,
                                           const MapViewport& viewport, const glm::vec3& scene) {
  // Column-vector products: the camera first, then the projection (device_matrix.h).
  const glm::vec4 clip = projection * camera * glm::vec4(scene, 1.0f);
  // At w = 0 the division below is undefined, and a negative w would mirror a point behind the eye
  // onto the screen.
  if (clip.w <= 0.0f) return std::nullopt;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Normalised x and y run from -1 to 1 with y upwards, while screen y runs downwards, hence 1 -
  // y. With left 100 and width 800, x = 0.5 gives 100 + 1.5 * 0.5 * 800 = 700.
  return glm::vec3(static_cast<float>(viewport.left) + (ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport.Width()),
                   static_cast<float>(viewport.top) + (1.0f - ndc.y) * 0.5f * static_cast<float>(viewport.Height()),
                   ndc.z);
}

std::optional<MapPoint> UnprojectToMap(const glm::mat4& camera, const glm::mat4& projection,
                                       const MapViewport& viewport, int screenX, int screenY, float mapHeightPx) {
  if (viewport.Width() <= 0 || viewport.Height() <= 0) return std::nullopt;
  // Doubles: the far plane lies 50,000 units away, and the pointer must land within a pixel.
  const glm::dmat4 view(camera);
  const glm::dmat4 inverseAll = glm::inverse(glm::dmat4(projection) * view);
  const glm::dvec4 eye = glm::inverse(view)[3];  // the camera's position: the inverse's translation
  // The reverse of ProjectScenePoint's mapping: with left 100 and width 800, screen x 700 gives
  // 600 * 2 / 800 - 1 = 0.5.
  const double ndcX = (screenX - viewport.left) * 2.0 / viewport.Width() - 1.0;
  const double ndcY = 1.0 - (screenY - viewport.top) * 2.0 / viewport.Height();
  const glm::dvec4 farClip = inverseAll * glm::dvec4(ndcX, ndcY, 1.0, 1.0);
  if (farClip.w == 0.0) return std::nullopt;
  const glm::dvec3 far = glm::dvec3(farClip) / farClip.w;
  const glm::dvec3 direction = far - glm::dvec3(eye);
  // A line parallel to the map plane has no crossing, and the division below would blow up.
  if (std::abs(direction.z) < 1e-12) return std::nullopt;
  // Solves eye.z + along * direction.z = 0. With the eye at z = -1000 and the far point at z =
  // 49000, along is 1000 / 50000 = 0.02; zero or less would put the crossing at or behind the eye.
  const double along = -eye.z / direction.z;
  if (along <= 0.0) return std::nullopt;
  const glm::dvec3 hit = glm::dvec3(eye) + along * direction;
  return MapPoint{static_cast<float>(hit.x), static_cast<float>(mapHeightPx - hit.y)};
}
