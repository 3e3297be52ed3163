#pragma once
// The sample world "Marrowsea" with its player in the first region, and the content's screens over
// it: a screen list reading content/HAPS, a GUI manager and an interface controller installed as the
// program's, all of the rig's own.
#include <string>

#include "gui/gui_manager.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "shell_support/recording_gui_services.h"
#include "world/world.h"

struct SampleContentScreens {
  SampleContentScreens();

  bool ok = false;  // the sample loaded and its player has a region
  CWorld world;
  ScreenList screens;
  RecordingGuiServices out;
  CGuiManager gui;
  CGameInterface ui{&screens};
  GameInterfaceScope installed{ui};
};
