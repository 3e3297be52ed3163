#pragma once
// Matrices as the device takes them: row vectors multiplied on the left (v' = v × M), left-handed
// view space and a depth range of [0, 1]. A glm::mat4 built here holds exactly the bytes of such a
// matrix (glm's column-vector matrix for the same transform is its transpose, and glm stores columns
// where the device reads rows), so glm's own builders give the right transforms and
// "A then B" is MatrixMultiply(A, B) == B * A in glm's notation.
#include <glm/mat4x4.hpp>

// A × B: first A's transform, then B's.
glm::mat4 MatrixMultiply(const glm::mat4& a, const glm::mat4& b);
glm::mat4 MatrixTranslation(float x, float y, float z);
glm::mat4 MatrixScaling(float x, float y, float z);
// Roll about z first, then pitch about x, then yaw about y (radians).
glm::mat4 MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);
// Left-handed perspective with a vertical field of view; depth maps to [0, 1].
glm::mat4 MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// The map's camera: the scene tilts by `pitch` about the x axis, then moves by (-x, -y, z). With
// y = d cos(pitch) and z = distance - d sin(pitch) the scene point (x, d, 0) lands straight ahead at
// `distance`: the map view's camera values are made for this order (rotation, then translation).
glm::mat4 MatrixMapCamera(float x, float y, float z, float pitch);
// Left-handed look-at view matrix.
glm::mat4 MatrixLookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up);
