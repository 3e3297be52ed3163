/*
 * Answers whether a key is held from a replaceable function, or from the window's keyboard while
 * that function is empty.
 */
#include "gui/key_modifiers.h"

#include "gui/platform_object.h"

namespace {

std::function<bool(uint32_t)>& Source() {
  static std::function<bool(uint32_t)> source;
  return source;
}

}  // namespace

bool IsKeyHeld(uint32_t virtualKey) {
  if (Source()) return Source()(virtualKey);
  return Platform().window.IsKeyDown(virtualKey);
}

void SetKeyStateSource(std::function<bool(uint32_t)> source) { Source() = std::move(source); }
