/*
 * Builds GLSL 3.30 source as strings. The fragment side walks a ShaderKey stage by stage: Argument
 * turns an operand code into a variable name, Operation joins two of them, and each enabled stage
 * overwrites current, so stage 1 works on stage 0's result. The alpha test from Compare runs last.
 * The functions keep no state, so equal keys give equal text.
 */
#include "gfx/gl_shader_source.h"

#include "gfx/render_state_codes.h"

namespace {

// The low four bits select the source; higher bits are dropped. The swizzle keeps both operands
// the same width: .rgb for colour, .a for alpha.
std::string Argument(uint32_t arg, int stage, const char* swizzle) {
  switch (arg & 0xF) {
    case stage_arg::kDiffuse: return std::string("vColour") + swizzle;
    case stage_arg::kTexture: return std::string(stage == 0 ? "texel0" : "texel1") + swizzle;
    case stage_arg::kTextureFactor: return std::string("uFactor") + swizzle;
    default: return std::string("current") + swizzle;  // current
  }
}

// An alpha operation of kDisable yields keep, so alpha passes through while the stage still
// changes colour. Codes without a case multiply.
std::string Operation(uint32_t op, const std::string& arg1, const std::string& arg2, const std::string& keep) {
  switch (op) {
    case stage_op::kSelectArg1: return arg1;
    case stage_op::kSelectArg2: return arg2;
    case stage_op::kModulate: return arg1 + " * " + arg2;
    case stage_op::kDisable: return keep;
    default: return arg1 + " * " + arg2;
  }
}

std::string Compare(uint32_t func) {
  switch (func) {
    case compare_func::kNever: return "false";
    case compare_func::kLess: return "a < uAlphaRef";
    case compare_func::kEqual: return "a == uAlphaRef";
    case compare_func::kLessEqual: return "a <= uAlphaRef";
    case compare_func::kGreater: return "a > uAlphaRef";
    case compare_func::kNotEqual: return "a != uAlphaRef";
    case compare_func::kGreaterEqual: return "a >= uAlphaRef";
    default: return "true";
  }
}

}  // namespace

std::string VertexShaderSource(bool pretransformed) {
  std::string text = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv0;
layout(location = 3) in vec2 aUv1;
uniform vec2 uTargetSize;
uniform mat4 uTransform;
uniform vec2 uPixelShift;
out vec4 vColour;
out vec2 vUv0;
out vec2 vUv1;
void main() {
)";
  // A pretransformed x of -0.5 on an 800 wide target becomes 0, then -1 at the left edge; 799.5
  // becomes +1. In the other branch the shift is scaled by w so that it stays constant after the
  // perspective divide.
  if (pretransformed) {
    // Screen pixels whose centres lie on whole numbers; depth 0..1.
    text += R"(  vec2 pixel = aPosition.xy + 0.5;
  gl_Position = vec4(pixel.x / uTargetSize.x * 2.0 - 1.0, 1.0 - pixel.y / uTargetSize.y * 2.0,
                     aPosition.z * 2.0 - 1.0, 1.0);
)";
  } else {
    // Row-vector matrices arrive as their transpose, which is what a column-vector product needs.
    text += R"(  vec4 p = uTransform * vec4(aPosition.xyz, 1.0);
  p.xy += uPixelShift * p.w;
  p.z = p.z * 2.0 - p.w;
  gl_Position = p;
)";
  }
  text += "  vColour = aColour;\n  vUv0 = aUv0;\n  vUv1 = aUv1;\n}\n";
  return text;
}

std::string FragmentShaderSource(const ShaderKey& key) {
  const auto& v = key.values;
  std::string text = R"(#version 330 core
in vec4 vColour;
in vec2 vUv0;
in vec2 vUv1;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform vec4 uFactor;
uniform float uAlphaRef;
out vec4 fragColour;
void main() {
  vec4 texel0 = texture(uTexture0, vUv0);
)";
  text += std::string("  vec4 texel1 = texture(uTexture1, ") + (v[kKeyStage1Coords] == 1 ? "vUv1" : "vUv0") + ");\n";
  text += "  vec4 current = vColour;\n";
  for (int stage = 0; stage < 2; ++stage) {
    const uint32_t* s = &v[stage == 0 ? kKeyStage0 : kKeyStage1];
    if (s[0] == stage_op::kDisable) break;  // a disabled stage ends the cascade
    // Colour and alpha end up in one assignment, so both read current as it was before this stage.
    const std::string rgb = Operation(s[0], Argument(s[1], stage, ".rgb"), Argument(s[2], stage, ".rgb"), "current.rgb");
    const std::string alpha = Operation(s[3], Argument(s[4], stage, ".a"), Argument(s[5], stage, ".a"), "current.a");
    text += "  current = vec4(" + rgb + ", " + alpha + ");\n";
  }
  if (v[kKeyAlphaFunc] != 0) {
    // Rounds alpha to whole steps of 0..255 so that equality tests work: 0.5 gives floor(128.0) =
    // 128. uAlphaRef has to be on the same scale.
    text += "  float a = floor(current.a * 255.0 + 0.5);\n";
    text += "  if (!(" + Compare(v[kKeyAlphaFunc]) + ")) discard;\n";
  }
  text += "  fragColour = current;\n}\n";
  return text;
}
