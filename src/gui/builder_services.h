#pragma once
// What the screen builder asks of the program around it: the clock for its save and close stamps,
// reading the style file again, and leaving. The program's services go to the GUI manager, the
// data files and the shell; tests put a recording double in their place.
#include <cstdint>

class BuilderServices {
 public:
  virtual ~BuilderServices() = default;
  virtual uint32_t TickCount() = 0;
  // Reads the style file "Styles" again, so that edited styles show at once.
  virtual void ReloadStyles() = 0;
  // Releases the interface textures and the GUI manager's background surface.
  virtual void ReleaseInterfaceTextures() = 0;
  // Asks the program to quit (the music stops, the main window is asked to close).
  virtual void RequestQuit() = 0;
};

// The services a builder uses when it was given none: those the program installed at start-up, or
// before that, services whose clock stands at 0 and that do nothing.
BuilderServices& InstalledBuilderServices();
void InstallBuilderServices(BuilderServices& services);
