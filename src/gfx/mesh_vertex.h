#pragma once
// A mesh vertex as loaded from ".x" files.

struct MeshVertex {
  float position[3];
  float normal[3];  // zero when the file has none
  float u, v;
};
static_assert(sizeof(MeshVertex) == 32);
