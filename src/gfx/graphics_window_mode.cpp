// Windowed play: a borderless window covering the screen, or a framed window of the configured size.
#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/graphics.h"

WindowPlacement ChooseWindowPlacement(bool useScreenSize, int width, int height, int screenWidth, int screenHeight) {
  if (useScreenSize || (width == screenWidth && height == screenHeight)) return {0, 0, screenWidth, screenHeight, true};
  // Centred, but never with the frame off the top or left of the screen.
  const int x = screenWidth > width ? (screenWidth - width) / 2 : 4;
  const int y = screenHeight > height ? (screenHeight - height) / 2 : 4;
  return {x, y, width, height, false};
}

void CGraphics::SetWindowMode(bool useScreenSize) {
  if (fullscreen) return;
  int screenWidth = 0, screenHeight = 0;
  checks_->ScreenSize(screenWidth, screenHeight);
  const WindowPlacement placement = ChooseWindowPlacement(useScreenSize, static_cast<int>(present.width),
                                                          static_cast<int>(present.height), screenWidth, screenHeight);
  CPlatform& platformObject = Platform();
  if (!placement.popup) platformObject.window.CaptureMouse(false);
  platformObject.window.Place(placement.x, placement.y, placement.width, placement.height, !placement.popup);
  platformObject.windowRect = platformObject.window.WindowRect();
}
