#pragma once
// The shader text of the OpenGL back end: one vertex shader for pretransformed (screen pixel) or
// transformed vertices, and fragment shaders generated from the texture-stage set-up, so each
// combination of the fixed-function states the game uses becomes one small program.
#include <array>
#include <cstdint>
#include <string>

// What a fragment program depends on: per stage 0 and 1 the colour and alpha operations with their
// arguments and the coordinate set stage 1 reads; the alpha test; the vertex kind.
struct ShaderKey {
  std::array<uint32_t, 14> values{};
  bool operator<(const ShaderKey& other) const { return values < other.values; }
};
enum ShaderKeySlot : int {
  kKeyStage0 = 0,   // colour op, arg1, arg2, alpha op, arg1, arg2
  kKeyStage1 = 6,   // the same for stage 1
  kKeyStage1Coords = 12,
  kKeyAlphaFunc = 13,  // 0: no alpha test, else the compare function
};

std::string VertexShaderSource(bool pretransformed);
std::string FragmentShaderSource(const ShaderKey& key);
