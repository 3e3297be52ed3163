/*
 * Records four blocks of device state for the batches to apply. The base block sets the general
 * drawing state and switches stage 1 off, so no second texture takes part until the mask block
 * switches it on. The untextured and textured blocks set the same six states of stage 0, so either
 * one fully replaces the other.
 */
#include "gfx/batch_states.h"

#include <bit>

namespace {

using SS = SamplerState;
using TS = TextureStageState;
using RS = RenderState;

void StageZero(StateBlock& block, uint32_t colorOp, uint32_t arg1, uint32_t arg2) {
  block.Stage(0, TS::kColorOp, colorOp)
      .Stage(0, TS::kColorArg1, arg1)
      .Stage(0, TS::kColorArg2, arg2)
      .Stage(0, TS::kAlphaOp, colorOp)
      .Stage(0, TS::kAlphaArg1, arg1)
      .Stage(0, TS::kAlphaArg2, arg2);
}

}  // namespace

BatchStates BatchStates::Make() {
  BatchStates states;
  // Selecting the first argument ignores the second, which is filled in only because the helper
  // sets both.
  StageZero(states.untextured, stage_op::kSelectArg1, stage_arg::kDiffuse, stage_arg::kDiffuse);
  // Colour and alpha are both multiplied, so a white, opaque diffuse leaves the texture unchanged
  // and a diffuse alpha of one half halves its alpha.
  StageZero(states.textured, stage_op::kModulate, stage_arg::kTexture, stage_arg::kDiffuse);

  // Colour comes through from stage 0 as it is, while alpha is a product: 0.5 from stage 0 and 0.5
  // from the mask give 0.25. Disabling stage 2 ends the chain after the mask.
  states.mask.Stage(1, TS::kColorOp, stage_op::kSelectArg1)
      .Stage(1, TS::kColorArg1, stage_arg::kCurrent)
      .Stage(1, TS::kAlphaOp, stage_op::kModulate)
      .Stage(1, TS::kAlphaArg1, stage_arg::kTexture)
      .Stage(1, TS::kAlphaArg2, stage_arg::kCurrent)
      .Sampler(1, SS::kMinFilter, texture_filter::kLinear)
      .Sampler(1, SS::kMagFilter, texture_filter::kLinear)
      .Sampler(1, SS::kMipFilter, texture_filter::kNone)
      .Stage(1, TS::kTexCoordIndex, 0)
      .Sampler(0, SS::kAddressU, texture_address::kWrap)
      .Sampler(0, SS::kAddressV, texture_address::kWrap)
      .Stage(1, TS::kTextureTransformFlags, 0)
      .Stage(2, TS::kColorOp, stage_op::kDisable)
      .Stage(2, TS::kAlphaOp, stage_op::kDisable);

  // With reference 8 and greater-or-equal, a pixel of alpha 7 is dropped and one of alpha 8 is
  // blended. The mip bias is a float passed through a 32-bit integer state, so its bits are
  // copied; converting the value would give the device a different number. A bias of -1 picks a
  // mip level one step more detailed.
  states.base.Render(RS::kAlphaBlendEnable, 1)
      .Render(RS::kSrcBlend, blend_factor::kSrcAlpha)
      .Render(RS::kDestBlend, blend_factor::kInvSrcAlpha)
      .Render(RS::kAlphaTestEnable, 1)
      .Render(RS::kAlphaRef, 8)
      .Render(RS::kAlphaFunc, compare_func::kGreaterEqual)
      .Render(RS::kFillMode, kFillSolid)
      .Render(RS::kLighting, 0)
      .Render(RS::kAmbient, 0)
      .Render(RS::kCullMode, cull_mode::kNone)
      .Render(RS::kZEnable, 0)
      .Render(RS::kStencilEnable, 0)
      .Render(RS::kClipping, 1)
      .Render(RS::kClipPlaneEnable, 0)
      .Render(RS::kVertexBlend, 0)
      .Render(RS::kIndexedVertexBlendEnable, 0)
      .Render(RS::kFogEnable, 0)
      .Sampler(0, SS::kMinFilter, texture_filter::kLinear)
      .Sampler(0, SS::kMagFilter, texture_filter::kLinear)
      .Sampler(0, SS::kMipFilter, texture_filter::kLinear)
      .Sampler(0, SS::kMipMapLodBias, std::bit_cast<uint32_t>(-1.0f))
      .Stage(0, TS::kTexCoordIndex, 0)
      .Sampler(0, SS::kAddressU, texture_address::kWrap)
      .Sampler(0, SS::kAddressV, texture_address::kWrap)
      .Stage(0, TS::kTextureTransformFlags, 0)
      .Stage(1, TS::kColorOp, stage_op::kDisable)
      .Stage(1, TS::kAlphaOp, stage_op::kDisable);
  return states;
}
