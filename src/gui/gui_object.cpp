#include "gui/gui_object.h"

int Cobjects::HandleMessage(int, uint32_t, int, int) { return 0; }

void Cobjects::Invalidate() { state |= object_state::kNeedsRedraw; }

void Cobjects::SetState(uint32_t newState, bool notify) {
  if (state == newState) return;
  state = newState;
  Invalidate();
  if (notify && owner) owner->OnSelectionChanged(this);
}

void Cobwordlist::DeleteSelection() {}

void CHap::SpareHook21(Cobjects*) {}
void CHap::OnEditCommit(Cobjects*) {}
void CHap::OnSelectionChanged(Cobjects*) {}
