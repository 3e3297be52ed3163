/*
 * Collects sprite vertices into groups by texture and mask, then sends them as one block and draws
 * each group from its own range. Group slots and their storage are reused; used_ marks how many
 * are live.
 */
#include "gfx/mesh_batch.h"

#include "gfx/graphics.h"

uint8_t* MeshBatch::Extend(DeviceTexture* texture, DeviceTexture* mask, size_t vertices) {
  Group* group = nullptr;
  const auto same = [&](const Group& g) { return g.texture == texture && g.mask == mask; };
  if (order_ == Order::kRuns) {
    // Only the last group may grow here: textures A, B, A make three groups in run order, two by
    // texture.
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
  // Valid until this group is next extended, which may move its storage.
  return group->vertices.data() + at;
}

void MeshBatch::Draw(CGraphics& graphics) {
  // An empty draw takes no kept buffer, so later draws keep their places.
  if (used_ == 0) return;
  // A scene that draws the batch several times (one pass after another) keeps a buffer for each.
  if (graphics.SceneSerial() != scene_) {
    scene_ = graphics.SceneSerial();
    drawsInScene_ = 0;
  }
  if (drawsInScene_ == kept_.size()) kept_.emplace_back(CGraphics::kSpriteStride);
  KeptVertices& kept = kept_[drawsInScene_++];
  kept.Clear();
  std::vector<uint8_t>& bytes = kept.Queued();
  for (const Group& group : Groups()) bytes.insert(bytes.end(), group.vertices.begin(), group.vertices.end());
  const std::span<const Group> groups = Groups();
  // Empties the batch even if sending fails; the span taken above still covers the groups.
  used_ = 0;
  if (!graphics.SendKeptVertices(kept)) return;
  size_t first = 0;
  for (const Group& group : groups) {
    const size_t vertices = group.vertices.size() / CGraphics::kSpriteStride;
    graphics.DrawKeptTriangles(kept, first, vertices, group.texture, group.mask);
    first += vertices;
  }
}
