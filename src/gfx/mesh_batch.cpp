#include "gfx/mesh_batch.h"

#include "gfx/graphics.h"

uint8_t* MeshBatch::Extend(DeviceTexture* texture, DeviceTexture* mask, size_t vertices) {
  Group* group = nullptr;
  const auto same = [&](const Group& g) { return g.texture == texture && g.mask == mask; };
  if (order_ == Order::kRuns) {
    if (used_ > 0 && same(groups_[used_ - 1])) group = &groups_[used_ - 1];
  } else {
    for (size_t i = 0; i < used_ && group == nullptr; ++i)
      if (same(groups_[i])) group = &groups_[i];
  }
  if (group == nullptr) {
    if (used_ == groups_.size()) groups_.emplace_back();
    group = &groups_[used_++];
    group->texture = texture;
    group->mask = mask;
    group->vertices.clear();
  }
  const size_t at = group->vertices.size();
  group->vertices.resize(at + vertices * CGraphics::kSpriteStride);
  return group->vertices.data() + at;
}

void MeshBatch::Draw(CGraphics& graphics) {
  for (const Group& group : Groups()) graphics.DrawMeshTriangles(group.texture, group.mask, group.vertices);
  used_ = 0;
}
