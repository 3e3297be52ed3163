#pragma once
// `Cobslidebar`: a position from 0 to 1 set by dragging a thumb along a track; `Cobscrollbar`: a
// slide bar between two arrow objects. The scroll bar's parts are its children.
#include <array>
#include <cstdint>

#include "gui/gui_object.h"

class Cobddbitmap;

class Cobslidebar : public Cobjects {
 public:
  Cobslidebar() : Cobjects(gui_type::kSlideBar) {}

  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }
  float GetFloatValue() const override { return position; }
  // A track with a thumb, or a filled bar (flags 0x400 or 0x800), tinted red toward the ends of its
  // range, optionally from a bitmap style; the shading while dimmed.
  void Draw(const ObRect* clip) override;
  // Marks the parent too when not opaque, or for a slide bar without the bar look.
  void Invalidate() override { MarkForRedraw(!IsOpaque() || !(flags & 0x400)); }

  std::array<int32_t, 2> bitmapStyles{};  // "bitmapstyles"
  int16_t thumbFrame = 0;        // current frame of the thumb strip
  float position = 1.0f;         // 0..1
  float doubleClickPosition = 0;
  float botRedRange = 0;         // "botredrange"
  float topRedRange = 0;         // "topredrange"
  float previousPosition = 0;
  float tabSize = 0;             // "tabsize": thumb size as a fraction of the track; 0 = a third
  float expNum = 0;              // "expnum"
  float numStops = 0;            // "numstops": 0 = continuous
  int32_t iMax = 0;              // "imax"

 protected:
  Cobslidebar(const Cobslidebar& source) = default;
  friend class Cobjects;
};

class Cobscrollbar : public Cobjects {
 public:
  Cobscrollbar() : Cobjects(gui_type::kScrollBar) {}

  // A clone with clones of its own parts.
  std::unique_ptr<Cobjects> Clone() const override;
  bool IsClonedPart(const Cobjects* child) const override;
  float GetFloatValue() const override;
  // Marks the parent too only when the scroll bar is not opaque.
  void Invalidate() override { MarkForRedraw(!IsOpaque()); }

  Cobslidebar* slideBar = nullptr;              // the inner slide bar (a child)
  std::array<Cobddbitmap*, 2> arrows{};         // the two arrow objects (children)

 protected:
  Cobscrollbar(const Cobscrollbar& source);
  friend class Cobjects;
};

// Replaces `part` of `copy` by a clone of the source's part, added as a child of the copy.
template <typename Part>
void CloneChildPart(Cobjects& copy, Part*& part) {
  if (part == nullptr) return;
  Part* clone = static_cast<Part*>(part->Clone().release());
  part = static_cast<Part*>(copy.AddChild(clone));
}
