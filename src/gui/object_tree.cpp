// The object tree: adding and removing children, screen rectangles, hit tests, searches, walks and
// clones of whole subtrees. Searches and hit tests go from the last child back, so the topmost
// match wins.
#include <algorithm>
#include <cstring>

#include "gui/gui_object.h"

Cobjects* Cobjects::AddChild(Cobjects* child) {
  if (child == nullptr) return nullptr;
  Invalidate();
  child->state |= object_state::kNeedsRedraw;
  child->Unlink();
  // An object still linked into some other list would corrupt both lists: the list refuses it.
  if (!children.AddTail(child)) return nullptr;
  child->parent = this;
  return child;
}

void Cobjects::Unlink() {
  Cobjects* old = parent;
  if (old == nullptr) return;
  old->children.Remove(this);
  parent = nullptr;
  old->Invalidate();
}

ObRect Cobjects::GetScreenRect() const {
  // Summed wide and held within kMaxScreenCoordinate: a deep tree of far-off objects (a screen file
  // may hold one) must not overflow, and sides taken from the result must not either.
  std::array<int64_t, 4> sum{rect[0], rect[1], rect[2], rect[3]};
  for (const Cobjects* up = parent; up; up = up->parent) {
    sum[0] += up->rect[0];
    sum[1] += up->rect[1];
    sum[2] += up->rect[0];
    sum[3] += up->rect[1];
  }
  ObRect out;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int32_t>(std::clamp<int64_t>(sum[i], -kMaxScreenCoordinate, kMaxScreenCoordinate));
  return out;
}

Cobjects* Cobjects::HitTest(int x, int y, int depth, bool force) {
  if ((state & object_state::kHidden) || (flags & object_flags::kNeverHit)) return nullptr;
  const ObRect screen = GetScreenRect();
  if (!force && (x < screen[0] || x >= screen[2] || y < screen[1] || y >= screen[3])) return nullptr;
  if (depth != 0) {
    for (Cobjects* child = LastChild(); child; child = child->PreviousSibling())
      if (Cobjects* hit = child->HitTest(x, y, depth - 1, false)) return hit;
  }
  return (flags & object_flags::kPassThrough) ? nullptr : this;
}

namespace {

// The first object of the subtree, latest child first, for which `matches` holds.
template <typename Match>
Cobjects* FindInTree(Cobjects& object, int depth, bool testSelf, const Match& matches) {
  if (testSelf && matches(object)) return &object;
  if (depth == 0) return nullptr;
  for (Cobjects* child = object.LastChild(); child; child = child->PreviousSibling())
    if (Cobjects* found = FindInTree(*child, depth - 1, true, matches)) return found;
  return nullptr;
}

constexpr size_t kNameCompareChars = 12;

}  // namespace

Cobjects* Cobjects::FindByValue(int32_t value, int depth, bool skipSelf, uint32_t flagMask) {
  return FindInTree(*this, depth, !skipSelf, [&](const Cobjects& o) {
    return o.udef == value && (flagMask == 0 || (o.flags & flagMask) != 0);
  });
}

Cobjects* Cobjects::FindByName(std::string_view wanted, int depth) {
  const std::string_view key = wanted.substr(0, kNameCompareChars);
  return FindInTree(*this, depth, true, [&](const Cobjects& o) {
    return !o.name.empty() && std::string_view(o.name).substr(0, kNameCompareChars) == key;
  });
}

Cobjects* Cobjects::FindById(int32_t number, int depth) {
  return FindInTree(*this, depth, true, [&](const Cobjects& o) { return o.sysUse == number; });
}

void Cobjects::ForEachRecursive(int depth, bool callSelf, const std::function<void(Cobjects&)>& visit) {
  if (callSelf) visit(*this);
  if (depth == 0) return;
  for (Cobjects* child = FirstChild(); child;) {
    Cobjects* following = child->NextSibling();  // the visit may move the child
    child->ForEachRecursive(depth - 1, true, visit);
    child = following;
  }
}

std::unique_ptr<Cobjects> Cobjects::CloneTree() const {
  std::unique_ptr<Cobjects> copy = Clone();
  for (const Cobjects* child = FirstChild(); child; child = child->NextSibling()) {
    if (IsClonedPart(child)) continue;
    copy->AddChild(child->CloneTree().release());
  }
  return copy;
}
