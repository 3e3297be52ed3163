// Matrices use row vectors (v × M): translations in the last row, "A then B" as MatrixMultiply(A, B).
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "gfx/device_matrix.h"
#include "gfx/matrix_stack.h"

namespace device_matrix_test {

glm::vec3 Apply(const glm::vec3& p, const glm::mat4& m) {
  const float v[4] = {p.x, p.y, p.z, 1.0f};
  float out[4] = {};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) out[j] += v[i] * m[i][j];  // m[i][j]: row i, column j in memory order
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(DeviceMatrix, RowVectorConventionAndOrder) {
  const glm::mat4 t = MatrixTranslation(1, 2, 3);
  EXPECT_EQ((&t[0][0])[12], 1.0f);  // the translation lies in the last row
  EXPECT_EQ((&t[0][0])[14], 3.0f);
  const glm::mat4 s = MatrixScaling(2, 2, 2);
  ExpectNear(Apply({0, 0, 0}, MatrixMultiply(t, s)), {2, 4, 6});  // translate, then scale
  ExpectNear(Apply({0, 0, 0}, MatrixMultiply(s, t)), {1, 2, 3});

  const float quarter = glm::half_pi<float>();
  ExpectNear(Apply({0, 0, 1}, MatrixRotationYawPitchRoll(quarter, 0, 0)), {1, 0, 0});
  ExpectNear(Apply({0, 1, 0}, MatrixRotationYawPitchRoll(quarter, quarter, 0)), {1, 0, 0});  // pitch, then yaw
  ExpectNear(Apply({1, 0, 0}, MatrixRotationYawPitchRoll(0, 0, quarter)), {0, 1, 0});
}

TEST(DeviceMatrix, PerspectiveMapsNearAndFarToZeroAndOne) {
  const glm::mat4 p = MatrixPerspectiveFovLH(glm::half_pi<float>(), 4.0f / 3.0f, 1.0f, 100.0f);
  EXPECT_NEAR(Apply({0, 0, 1}, p).z, 0.0f, 1e-6f);
  EXPECT_NEAR(Apply({0, 0, 100}, p).z, 1.0f, 1e-5f);
  EXPECT_NEAR(Apply({1, 1, 1}, p).y, 1.0f, 1e-5f);  // 90 degrees: y = z at the top edge
}

TEST(MatrixStackTest, LocalOperationsComeFirst) {
  MatrixStack stack;
  stack.LoadMatrix(MatrixScaling(2, 2, 2));
  stack.Push();
  stack.TranslateLocal(1, 2, 3);
  ExpectNear(Apply({0, 0, 0}, stack.Top()), {2, 4, 6});
  EXPECT_TRUE(stack.Pop());
  stack.MultMatrix(MatrixTranslation(1, 2, 3));
  ExpectNear(Apply({0, 0, 0}, stack.Top()), {1, 2, 3});
  EXPECT_FALSE(stack.Pop());
  EXPECT_EQ(stack.Depth(), 1u);
}

}  // namespace device_matrix_test
