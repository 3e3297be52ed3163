/*
 * Builds the device's row-vector matrices from glm's column-vector builders, with MatrixMultiply
 * turning "first A, then B" into glm's reversed product.
 */
#include "gfx/device_matrix.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

glm::mat4 MatrixMultiply(const glm::mat4& a, const glm::mat4& b) { return b * a; }

glm::mat4 MatrixTranslation(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

glm::mat4 MatrixScaling(float x, float y, float z) { return glm::scale(glm::mat4(1.0f), {x, y, z}); }

glm::mat4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
  const glm::mat4 identity(1.0f);
  const glm::mat4 rollMatrix = glm::rotate(identity, roll, {0.0f, 0.0f, 1.0f});
  const glm::mat4 pitchMatrix = glm::rotate(identity, pitch, {1.0f, 0.0f, 0.0f});
  const glm::mat4 yawMatrix = glm::rotate(identity, yaw, {0.0f, 1.0f, 0.0f});
  // In glm's notation this is yaw * pitch * roll, so roll reaches the vector first.
  return MatrixMultiply(MatrixMultiply(rollMatrix, pitchMatrix), yawMatrix);
}

glm::mat4 MatrixMapCamera(float x, float y, float z, float pitch) {
  // x and y are negated to move the scene opposite to the camera; z is added as given, pushing the
  // scene forward along the left-handed view axis.
  return MatrixMultiply(MatrixRotationYawPitchRoll(0.0f, pitch, 0.0f), MatrixTranslation(-x, -y, z));
}

glm::mat4 MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  return glm::perspectiveLH_ZO(fovY, aspect, zNear, zFar);
}

glm::mat4 MatrixLookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up) {
  return glm::lookAtLH(eye, at, up);
}
