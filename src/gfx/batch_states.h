#pragma once
// The recorded state blocks of the batches: the base block every frame starts from, and the stage
// set-ups for untextured, textured and alpha-mask drawing.
#include "gfx/render_device.h"

struct BatchStates {
  StateBlock base;        // blending, alpha test 8, no depth, linear filters, wrap addressing
  StateBlock mask;        // stage 1 multiplies only the alpha by its texture, read with stage 0's coordinates
  StateBlock untextured;  // stage 0 passes the diffuse colour
  StateBlock textured;    // stage 0 texture × diffuse

  static BatchStates Make();
};
