#pragma once
// One batch of triangles waiting to be drawn: a system-memory copy of its vertices and its own
// dynamic vertex buffer. Each batch has a buffer of its own, so a draw of one batch never reads
// bytes the other has overwritten in the meantime.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/render_device.h"

struct VertexBatch {
  static constexpr uint32_t kCapacity = 600;      // vertices of a quad or sprite batch
  static constexpr uint32_t kRestartAbove = 592;  // more queued than this: flush and start over

  VertexBatch(uint32_t vertexStride, uint32_t vertexFormat, uint32_t vertexCapacity = kCapacity)
      : stride(vertexStride), fvf(vertexFormat), capacity(vertexCapacity) {}

  uint32_t stride;
  uint32_t fvf;
  uint32_t capacity;  // vertices
  std::vector<uint8_t> vertices;
  std::unique_ptr<VertexBuffer> buffer;
  uint32_t count = 0;
  uint32_t start = 0;
  bool dirty = false;

  bool Ready() const { return buffer != nullptr; }
  uint8_t* Next() { return vertices.data() + static_cast<size_t>(count) * stride; }
};
