/*
 * Edits the top matrix in place. The named transforms go through MultMatrixLocal, so the one
 * called last acts on a vertex first.
 */
#include "gfx/matrix_stack.h"

#include "gfx/device_matrix.h"

bool MatrixStack::Pop() {
  // One matrix must remain, since the other operations use stack_.back() unchecked.
  if (stack_.size() <= 1) return false;
  stack_.pop_back();
  return true;
}

void MatrixStack::MultMatrix(const glm::mat4& m) { stack_.back() = MatrixMultiply(stack_.back(), m); }

void MatrixStack::MultMatrixLocal(const glm::mat4& m) { stack_.back() = MatrixMultiply(m, stack_.back()); }

void MatrixStack::TranslateLocal(float x, float y, float z) { MultMatrixLocal(MatrixTranslation(x, y, z)); }

void MatrixStack::ScaleLocal(float x, float y, float z) { MultMatrixLocal(MatrixScaling(x, y, z)); }

void MatrixStack::RotateYawPitchRollLocal(float yaw, float pitch, float roll) {
  MultMatrixLocal(MatrixRotationYawPitchRoll(yaw, pitch, roll));
}
