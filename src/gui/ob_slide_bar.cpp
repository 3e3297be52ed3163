/*
 * Keeps a slider position between 0 and 1, converts it to and from values of a range, and builds
 * the scroll bar around such a slider. Both directions depend on iMax and expNum, so the range
 * must be set before values are turned into fractions. The scroll bar writes its inner bar's
 * position directly and then tells its own owner, so the change is reported in its own name.
 * SetFloatValue and Toggle keep the earlier position for undo; the range setters and
 * CompareSliderValue leave it alone.
 */
#include "gui/ob_slide_bar.h"

#include <algorithm>
#include <cmath>

#include "gui/ob_bitmap.h"
#include "gui/screen.h"
#include "gui/shared_part_screens.h"
#include "platform/float_mode.h"

namespace {

constexpr int32_t kPartStyle = 20;
constexpr uint32_t kSlideBarFlags = 0x80400;
constexpr uint32_t kArrowFlags = 0x800E1;

float Clamped(float value, float low, float high) {
  // std::clamp would hand a NaN back unchanged, since its comparisons with it are false.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

}  // namespace

// ---- Slide bar: values ----

void Cobslidebar::SetFloatValue(float value, bool notify) {
  // Recorded even when the value is unchanged, which leaves nothing for Toggle to swap.
  previousPosition = position;
  if (value == position) return;
  position = Clamped(value, 0.0f, 1.0f);
  Invalidate();
  if (notify && Owner()) Owner()->OnSelectionChanged(this);
}

void Cobslidebar::Toggle() {
  if (position == previousPosition) return;
  // Position 0.7 with 0.2 before it becomes 0.2 with 0.7 before it, so a second call goes back.
  const float held = position;
  SetFloatValue(previousPosition, true);
  previousPosition = held;
}

float Cobslidebar::GetScaledValue() const {
  const float scaled = static_cast<float>(iMax) * position;
  // With iMax 10, expNum 2 and position 0.5 this gives 5 squared, 25.
  return expNum == 0.0f ? scaled : std::pow(scaled, expNum);
}

int32_t Cobslidebar::GetScaledIntValue() const {
  return platform::TruncateToInt32(std::round(static_cast<double>(GetScaledValue())));
}

// ---- Slide bar: from a value of the range ----

void Cobslidebar::SetRange(int32_t max) { SetRangeFromFloat(static_cast<float>(max)); }

void Cobslidebar::SetRangeFromFloat(float max) {
  double range = max == 0.0f || std::isnan(max) ? 1.0 : static_cast<double>(max);
  // The root is stored so that the power in GetScaledValue leads back to the maximum: 100 with
  // expNum 2 gives iMax 10.
  if (expNum != 0.0f) range = std::pow(range, 1.0 / expNum);
  iMax = platform::TruncateToInt32(std::round(range));
  if (iMax == 0) iMax = 1;
}

// The root comes before the rounding: with iMax 10 and expNum 2, 30 becomes 5.48, then 5, then
// 0.5. A negative value whose root is not a real number becomes NaN and ends as 0.
float Cobslidebar::FractionOf(double value, bool rounded) const {
  if (expNum != 0.0f) value = std::pow(value, 1.0 / expNum);
  if (rounded) value = std::round(value);
  if (iMax == 0 || value == 0.0 || std::isnan(value)) return 0.0f;
  return Clamped(static_cast<float>(value / iMax), 0.0f, 1.0f);
}

void Cobslidebar::SetField(float& field, float fraction) {
  if (field == fraction) return;
  field = fraction;
  Invalidate();
}

void Cobslidebar::SetTabFromInt(int32_t value) { SetField(tabSize, FractionOf(value, true)); }
void Cobslidebar::SetTabFromFloat(float value) { SetField(tabSize, FractionOf(value, false)); }
void Cobslidebar::SetPositionFromInt(int32_t value) { SetField(position, FractionOf(value, true)); }
void Cobslidebar::SetPositionFromFloat(float value) { SetField(position, FractionOf(value, false)); }
void Cobslidebar::SetSecondPositionFromFloat(float value) { SetField(doubleClickPosition, FractionOf(value, false)); }

// ---- Scroll bar ----

Cobscrollbar::Cobscrollbar(uint32_t objectFlags, int32_t x, int32_t y, int32_t width, int32_t height, float start,
                           int32_t value)
    : Cobjects(gui_type::kScrollBar, objectFlags) {
  style = 0;
  udef = value;
  rect = {x, y, x + width, y + height};
  CreateSlideBar(width, height, start);
}

// The copied pointers still name the source's parts; Clone replaces them with clones before it
// returns the copy.
Cobscrollbar::Cobscrollbar(const Cobscrollbar& source)
    : Cobjects(source), slideBar(source.slideBar), arrows(source.arrows) {}

std::unique_ptr<Cobjects> Cobscrollbar::Clone() const {
  std::unique_ptr<Cobjects> copy = CloneOf(*this);
  auto& bar = static_cast<Cobscrollbar&>(*copy);
  CloneChildPart(bar, bar.slideBar);
  for (Cobddbitmap*& arrow : bar.arrows) CloneChildPart(bar, arrow);
  return copy;
}

bool Cobscrollbar::IsClonedPart(const Cobjects* child) const {
  return child != nullptr && (child == slideBar || child == arrows[0] || child == arrows[1]);
}

float Cobscrollbar::GetFloatValue() const { return slideBar != nullptr ? slideBar->position : 0.0f; }

void Cobscrollbar::CreateSlideBar(int32_t width, int32_t height, float start) {
  using namespace slide_bar_flags;
  auto bar = std::make_unique<Cobslidebar>();
  bar->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  bar->position = start;
  if (flags & kScrollLook) {
    bar->rect = {0, 0, width, height};
  } else {
    // Leaves a square at each end for the arrows: a vertical bar 20 by 200 gets a slider from y 20
    // to 180.
    bar->rect = (flags & kVertical) ? ObRect{0, width, width, height - width} : ObRect{height, 0, width - height, height};
  }
  // Only the direction is handed down. kSlideBarFlags contains 0x400, so the inner bar has the
  // filled look whatever the scroll bar's own flags say.
  bar->flags |= (flags & kVertical) | kSlideBarFlags;
  bar->style = kPartStyle;
  bar->owner.hap = &SharedScrollBarScreen();

  if (!(flags & kNoArrows)) {
    struct ArrowPlace {
      int32_t x, y, size, bitmapStyle;
    };
    const ArrowPlace vertical[2] = {{0, 0, width, 2}, {0, height - width, width, 3}};
    // The arrow of value 1 sits at the right end here, but at the top of a vertical bar.
    const ArrowPlace horizontal[2] = {{width - height, 0, height, 4}, {0, 0, height, 5}};
    const ArrowPlace* places = (flags & kVertical) ? vertical : horizontal;
    const int32_t values[2] = {1, -1};
    for (size_t i = 0; i < 2; ++i) {
      const ArrowPlace& p = places[i];
      auto* arrow = new Cobddbitmap(kArrowFlags, 0, kPartStyle, p.x, p.y, p.size, p.size, p.bitmapStyle, values[i]);
      arrow->runtimeFlags |= runtime_flags::kMadeAtRunTime;
      arrow->owner.hap = &SharedScrollBarScreen();
      arrows[i] = static_cast<Cobddbitmap*>(AddChild(arrow));
    }
  }
  slideBar = static_cast<Cobslidebar*>(AddChild(bar.release()));
}

void Cobscrollbar::SetFloatValue(float value, bool notify) {
  if (slideBar != nullptr) {
    slideBar->previousPosition = slideBar->position;
    if (value != slideBar->position) {
      slideBar->position = Clamped(value, 0.0f, 1.0f);
      slideBar->Invalidate();
    }
  }
  MarkForRedraw(false);
  // Reached even when the position did not change or there is no slide bar.
  if (notify && Owner()) Owner()->OnSelectionChanged(this);
}

void Cobscrollbar::Toggle() {
  if (slideBar == nullptr || slideBar->position == slideBar->previousPosition) return;
  const float held = slideBar->position;
  slideBar->position = Clamped(slideBar->previousPosition, 0.0f, 1.0f);
  slideBar->previousPosition = held;
  slideBar->Invalidate();
  MarkForRedraw(false);
  if (Owner()) Owner()->OnSelectionChanged(this);
}

void Cobscrollbar::SetThumbSize(float size) {
  if (slideBar == nullptr) return;
  if (size != slideBar->tabSize) {
    size = Clamped(size, 0.2f, 1.0f);
    // Compared again after clamping: 0.05 asked of a bar already at 0.2 becomes 0.2 and leaves the
    // slider alone.
    if (size != slideBar->tabSize) {
      slideBar->tabSize = size;
      slideBar->Invalidate();
    }
  }
  MarkForRedraw(false);
}

int Cobscrollbar::HandleMessage(int message, uint32_t wparam, int x, int y) {
  return slideBar != nullptr ? slideBar->HandleMessage(message, wparam, x, y) : 1;
}

void Cobscrollbar::CompareSliderValue(float value) {
  if (slideBar == nullptr || slideBar->position == value) return;
  slideBar->position = Clamped(value, 0.0f, 1.0f);
  slideBar->Invalidate();
  state |= object_state::kNeedsRedraw;
}
