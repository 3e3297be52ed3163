#include "gui/ob_slide_bar.h"

#include "gui/ob_bitmap.h"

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
