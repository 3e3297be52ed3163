#pragma once
// A stack of device matrices (row-vector convention, see device_matrix.h). "Local" operations apply
// the new transform before the top's (top = M × top); the others after it (top = top × M).
#include <glm/mat4x4.hpp>

#include <vector>

class MatrixStack {
 public:
  MatrixStack() : stack_{glm::mat4(1.0f)} {}

  const glm::mat4& Top() const { return stack_.back(); }
  void Push() { stack_.push_back(stack_.back()); }
  // Removes the top; the last matrix is never removed (false then).
  bool Pop();
  size_t Depth() const { return stack_.size(); }

  void LoadIdentity() { stack_.back() = glm::mat4(1.0f); }
  void LoadMatrix(const glm::mat4& m) { stack_.back() = m; }
  void MultMatrix(const glm::mat4& m);
  void MultMatrixLocal(const glm::mat4& m);
  void TranslateLocal(float x, float y, float z);
  void ScaleLocal(float x, float y, float z);
  void RotateYawPitchRollLocal(float yaw, float pitch, float roll);

 private:
  std::vector<glm::mat4> stack_;
};
