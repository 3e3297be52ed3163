// The program's command line from outside: the switches are searched anywhere in the text and
// their arguments read into the settings, the GUI manager and the network stage.
#include <cstddef>
#include <cstdint>

#include "platform/app_settings.h"
#include "app/command_line.h"
#include "fuzz_input.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CGuiManager gui;
  CApp app;
  CNetStage net;
  ParseCommandLine(InputText(data, size), app, gui, net);
  return 0;
}
