#pragma once
// The numbers of the fixed-function device states, primitive types, vertex formats and flags the
// drawing code uses. They keep Direct3D 9's values because the game's state tables were written with
// them; the back ends translate them.
#include <cstdint>

enum class RenderState : uint32_t {
  kZEnable = 7,
  kFillMode = 8,
  kZWriteEnable = 14,
  kAlphaTestEnable = 15,
  kSrcBlend = 19,
  kDestBlend = 20,
  kCullMode = 22,
  kZFunc = 23,
  kAlphaRef = 24,
  kAlphaFunc = 25,
  kAlphaBlendEnable = 27,
  kFogEnable = 28,
  kStencilEnable = 52,
  kTextureFactor = 60,
  kClipping = 136,
  kLighting = 137,
  kAmbient = 139,
  kVertexBlend = 151,
  kClipPlaneEnable = 152,
  kIndexedVertexBlendEnable = 167,
};

enum class TextureStageState : uint32_t {
  kColorOp = 1,
  kColorArg1 = 2,
  kColorArg2 = 3,
  kAlphaOp = 4,
  kAlphaArg1 = 5,
  kAlphaArg2 = 6,
  kTexCoordIndex = 11,
  kTextureTransformFlags = 24,
};

enum class SamplerState : uint32_t {
  kAddressU = 1,
  kAddressV = 2,
  kMagFilter = 5,
  kMinFilter = 6,
  kMipFilter = 7,
  kMipMapLodBias = 8,  // a float's bits
};

// Texture-stage operations and arguments.
namespace stage_op {
inline constexpr uint32_t kDisable = 1;
inline constexpr uint32_t kSelectArg1 = 2;
inline constexpr uint32_t kSelectArg2 = 3;
inline constexpr uint32_t kModulate = 4;
}  // namespace stage_op
namespace stage_arg {
inline constexpr uint32_t kDiffuse = 0;
inline constexpr uint32_t kCurrent = 1;
inline constexpr uint32_t kTexture = 2;
inline constexpr uint32_t kTextureFactor = 3;
}  // namespace stage_arg

namespace texture_filter {
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kPoint = 1;
inline constexpr uint32_t kLinear = 2;
inline constexpr uint32_t kAnisotropic = 3;
}  // namespace texture_filter

namespace texture_address {
inline constexpr uint32_t kWrap = 1;
inline constexpr uint32_t kMirror = 2;
inline constexpr uint32_t kClamp = 3;
}  // namespace texture_address

namespace blend_factor {
inline constexpr uint32_t kZero = 1;
inline constexpr uint32_t kOne = 2;
inline constexpr uint32_t kSrcColor = 3;
inline constexpr uint32_t kInvSrcColor = 4;
inline constexpr uint32_t kSrcAlpha = 5;
inline constexpr uint32_t kInvSrcAlpha = 6;
inline constexpr uint32_t kDestAlpha = 7;
inline constexpr uint32_t kInvDestAlpha = 8;
inline constexpr uint32_t kDestColor = 9;
inline constexpr uint32_t kInvDestColor = 10;
}  // namespace blend_factor

namespace compare_func {
inline constexpr uint32_t kNever = 1;
inline constexpr uint32_t kLess = 2;
inline constexpr uint32_t kEqual = 3;
inline constexpr uint32_t kLessEqual = 4;
inline constexpr uint32_t kGreater = 5;
inline constexpr uint32_t kNotEqual = 6;
inline constexpr uint32_t kGreaterEqual = 7;
inline constexpr uint32_t kAlways = 8;
}  // namespace compare_func

namespace cull_mode {
inline constexpr uint32_t kNone = 1;
inline constexpr uint32_t kClockwise = 2;
inline constexpr uint32_t kCounterClockwise = 3;
}  // namespace cull_mode

inline constexpr uint32_t kFillSolid = 3;

// Flexible vertex format bits.
namespace vertex_format {
inline constexpr uint32_t kXyz = 0x2;
inline constexpr uint32_t kXyzRhw = 0x4;
inline constexpr uint32_t kPositionMask = 0xE;
inline constexpr uint32_t kNormal = 0x10;
inline constexpr uint32_t kDiffuse = 0x40;
inline constexpr uint32_t kTexCountShift = 8;
inline constexpr uint32_t kTexCountMask = 0xF00;
inline constexpr uint32_t kTex1 = 0x100;
inline constexpr uint32_t kTex2 = 0x200;
// Screen-space quads: XYZRHW, diffuse, two coordinate pairs (36 bytes).
inline constexpr uint32_t kQuad = kXyzRhw | kDiffuse | kTex2;
// World-space sprites: XYZ, diffuse, two coordinate pairs (32 bytes).
inline constexpr uint32_t kSprite = kXyz | kDiffuse | kTex2;
}  // namespace vertex_format

enum class PrimitiveType : uint32_t { kTriangleList = 4 };

enum class TransformState : uint32_t { kView = 2, kProjection = 3, kWorld = 256 };

namespace lock_flags {
inline constexpr uint32_t kNoOverwrite = 0x1000;
inline constexpr uint32_t kDiscard = 0x2000;
}  // namespace lock_flags

namespace clear_flags {
inline constexpr uint32_t kTarget = 0x1;
inline constexpr uint32_t kZBuffer = 0x2;
inline constexpr uint32_t kStencil = 0x4;
}  // namespace clear_flags

// Depth-buffer formats of the presentation parameters.
enum class DepthFormat : uint32_t {
  kNone = 0,
  kD32 = 71,
  kD15S1 = 73,
  kD24S8 = 75,
  kD24X8 = 77,
  kD24X4S4 = 79,
  kD16 = 80,
};
