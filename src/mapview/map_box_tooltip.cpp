/*
 * Switches the map box's tooltip between a screen and a text by one flag.
 */
#include "mapview/map_box_tooltip.h"

#include "gui/gui_object.h"
#include "gui/screen.h"

void SetMapBoxToolTipScreen(Cobjects& box, CHap* screen, const std::string& fallback) {
  if (screen == nullptr || screen->root == nullptr) return SetMapBoxToolTipText(box, fallback);
  box.flags |= object_flags::kToolTipScreens;
  box.toolTipScreens = {screen, screen, screen};
}

void SetMapBoxToolTipText(Cobjects& box, const std::string& text) {
  // Drops the flag and pointers an earlier screen tooltip left, before setting the text.
  box.flags &= ~object_flags::kToolTipScreens;
  box.toolTipScreens = {};
  box.SetToolTip(text.c_str(), 0);
}
