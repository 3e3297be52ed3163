#pragma once
// `Cobslidebar`: a position from 0 to 1 set by dragging a thumb along a track, with the wheel or the
// arrow keys; `Cobscrollbar`: a slide bar between two arrow objects. The scroll bar's parts are its
// children and report to the shared scroll-bar screen (shared_part_screens.h), which passes their
// events on to the scroll bar's owner.
#include <array>
#include <cstdint>

#include "gui/gui_object.h"

class Cobddbitmap;

namespace slide_bar_flags {
inline constexpr uint32_t kReversed = 0x100;     // 1 at the left or top
inline constexpr uint32_t kVertical = 0x200;
inline constexpr uint32_t kScrollLook = 0x400;   // a filled bar with a thumb (scroll bars)
inline constexpr uint32_t kReadOnly = 0x800;     // a filled bar that ignores all input
inline constexpr uint32_t kNoArrows = 0x2000;    // scroll bars: no arrow objects
}  // namespace slide_bar_flags

class Cobslidebar : public Cobjects {
 public:
  Cobslidebar() : Cobjects(gui_type::kSlideBar) {}

  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }
  float GetFloatValue() const override { return position; }
  // Remembers the position for undo; a different value is clamped to 0..1 and stored, and the owner
  // hears of it with notify.
  void SetFloatValue(float value, bool notify) override;
  // Undo: back to the position held before the last change; twice returns to the start.
  void Toggle() override;
  // Wheel, arrow keys, Backspace (undo), dragging while the button is held, hover gained and lost.
  // A read-only bar (flags 0x800) ignores everything.
  int HandleMessage(int message, uint32_t wparam, int x, int y) override;
  // A press takes the hover, starts a drag with the thumb at the pointer and keeps the pointer on the
  // bar until the button comes up; a double click puts the thumb at its double-click position.
  int OnMouseButton(int message, uint32_t wparam, int x, int y) override;
  // A track with a thumb, or a filled bar (flags 0x400 or 0x800), tinted red toward the ends of its
  // range, optionally from a bitmap style; the shading while dimmed.
  void Draw(const ObRect* clip) override;
  // Marks the parent too when not opaque, or for a slide bar without the bar look.
  void Invalidate() override { MarkForRedraw(!IsOpaque() || !(flags & 0x400)); }

  // "imax" times the position, raised to the power "expnum" when that is not 0.
  float GetScaledValue() const;
  // The scaled value rounded to the nearest integer (a value outside the integers gives the nearest
  // limit, one that is not a number 0).
  int32_t GetScaledIntValue() const;

  // ---- Setting the bar from a value of its range (the data binding's) ----
  // "imax" = max; with "expnum", max raised to 1 / expnum, rounded. A range of 0 (or one that is not
  // a number, or rounds to 0) becomes 1, so the bar never divides by an empty range.
  void SetRange(int32_t max);
  void SetRangeFromFloat(float max);
  // A value of the range as a fraction of the bar: the value (with "expnum", raised to 1 / expnum;
  // rounded for the integer forms) over "imax", held to 0..1; 0 when "imax" or the value is 0, or
  // when the value is not a number. Into the thumb's size, the position or the double-click
  // position; the bar is invalidated when the field changed.
  void SetTabFromInt(int32_t value);
  void SetTabFromFloat(float value);
  void SetPositionFromInt(int32_t value);
  void SetPositionFromFloat(float value);
  void SetSecondPositionFromFloat(float value);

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

 private:
  // Moves the position by `steps` keyboard or wheel units (see StepSize), snapping to the stops when
  // asked; the owner hears of a change.
  void MoveBy(float steps, bool snap);
  // The position under a pointer point, along the track.
  bool PositionAt(int x, int y, float& out) const;
  float Snapped(float value) const;
  void Changed(float value);
  // The fraction of the bar a value of its range stands for (see SetTabFromInt).
  float FractionOf(double value, bool rounded) const;
  void SetField(float& field, float fraction);
};

class Cobscrollbar : public Cobjects {
 public:
  Cobscrollbar() : Cobjects(gui_type::kScrollBar) {}
  // A scroll bar made at run time at (x, y), width by height, with its slide bar at `start`.
  Cobscrollbar(uint32_t objectFlags, int32_t x, int32_t y, int32_t width, int32_t height, float start,
               int32_t value);

  // A clone with clones of its own parts.
  std::unique_ptr<Cobjects> Clone() const override;
  bool IsClonedPart(const Cobjects* child) const override;
  float GetFloatValue() const override;
  // Sets the slide bar's position (remembered for undo); the owner hears of it with notify.
  void SetFloatValue(float value, bool notify) override;
  // Swaps the slide bar's position with the one before the last change; the owner hears of it.
  void Toggle() override;
  // Everything goes to the slide bar; its result is returned.
  int HandleMessage(int message, uint32_t wparam, int x, int y) override;
  // Marks the parent too only when the scroll bar is not opaque.
  void Invalidate() override { MarkForRedraw(!IsOpaque()); }

  // Builds the slide bar at `start` for a width by height bar and, unless flags 0x2000, the two
  // arrows (value 1 toward the start of the bar's axis, -1 toward its end).
  void CreateSlideBar(int32_t width, int32_t height, float start);
  // The thumb's length as a fraction of the track, held between 0.2 and 1.0.
  void SetThumbSize(float size);
  // Shows a position without telling the owner: when the slide bar's differs, it becomes `value`
  // held to 0..1 and both are marked for redraw.
  void CompareSliderValue(float value);

  Cobslidebar* slideBar = nullptr;              // the inner slide bar (a child)
  std::array<Cobddbitmap*, 2> arrows{};         // the arrows of value 1 and -1 (children)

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

// A wheel message's parameter for `notches` (positive: away from the player).
inline uint32_t WheelParam(int notches, uint32_t keyFlags = 0) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(notches * 120))) << 16) | keyFlags;
}
