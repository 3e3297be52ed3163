// The program: the game, the map editor ("-mapedit") and the translation checker ("-tcheck").
#include <string>

#include "app/application.h"
#include "app/subsystem_shell_services.h"
#include "platform/message_pump.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  platform::MainPump().CloseOnTerminationSignals();
  SubsystemShellServices services;
  return WinMain(services, commandLine);
}
