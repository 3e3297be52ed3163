/*
 * Each operation finds its screen by name, which may read a file, and returns null if there is
 * none. The opening calls set the root value before the screen opens, so it opens with that value
 * already in place.
 */
#include "gui/screen_operations.h"

#include "gui/screen.h"
#include "gui/screen_list.h"

namespace {

void GiveRootValue(CHap& screen, const BindingValue& rootValue) {
  // A screen without a root silently ignores the value.
  if (screen.root != nullptr && rootValue != BindingValue::Number(kKeepRootValue))
    screen.root->SetBoundValue(rootValue);
}

}  // namespace

CHap* OpenHapPopup(ScreenList& screens, std::string_view name, const BindingValue& param, int x, int y,
                   const BindingValue& rootValue, bool above) {
  CHap* screen = FindHap(screens, name);
  if (screen == nullptr) return nullptr;
  GiveRootValue(*screen, rootValue);
  if ((screen->hapFlags & hap_flags::kPopupMenu) == 0 && above && y != -1 && screen->root != nullptr) {
    const ObRect rect = screen->root->GetScreenRect();
    // With a root from 100 to 140 and y 300, the popup opens at 260 and its bottom edge meets 300.
    y -= rect[3] - rect[1];
  }
  screen->OpenPopup(param, nullptr, x, y);
  return screen;
}

CHap* RefreshHap(ScreenList& screens, std::string_view name) {
  CHap* screen = FindHap(screens, name);
  if (screen != nullptr) screen->RefreshContent();
  return screen;
}

CHap* OpenHap(ScreenList& screens, std::string_view name, const BindingValue& param, Cobjects* parent,
              const BindingValue& rootValue, int32_t callerWord) {
  CHap* screen = FindHap(screens, name);
  if (screen == nullptr) return nullptr;
  GiveRootValue(*screen, rootValue);
  screen->callerWord = callerWord;
  screen->Open(param, parent);
  return screen;
}
