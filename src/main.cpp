// The program: the game, the map editor ("-mapedit") and the translation checker ("-tcheck").
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/subsystem_shell_services.h"
#include "gui/hap_builder.h"
#include "platform/message_pump.h"
#include "screens/game_interface.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  platform::MainPump().CloseOnTerminationSignals();
  SubsystemShellServices services;
  // The screen builder's screen exists before any screen file is read, so that its file fills it.
  HapBuilder();
  // The interface controller lives for the run and goes before the screens and objects it refers to.
  CGameInterface gameInterface;
  const GameInterfaceScope installed(gameInterface);
  const int result = WinMain(services, CommandLineText(arguments));
  return result < 0 ? EXIT_FAILURE : result;
}
