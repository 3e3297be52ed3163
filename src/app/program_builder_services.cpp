/*
 * Connects the screen builder to the program's tick count, table loader, GUI manager and quit
 * routine; the one object behind it has no state and is built on the first call of
 * ProgramBuilderServices.
 */
#include "app/program_builder_services.h"

#include "app/application.h"
#include "app/subsystem_shell_services.h"
#include "data/table_file.h"
#include "gui/gui_manager.h"
#include "platform/tick_count.h"

namespace {

class ProgramServices final : public BuilderServices {
 public:
  uint32_t TickCount() override { return platform::GetTickCount(); }
  void ReloadStyles() override { LoadTableFile("Styles"); }
  void ReleaseInterfaceTextures() override { GuiManager().ReleaseTextures(); }
  void RequestQuit() override {
    SubsystemShellServices shell;
    ::RequestQuit(shell);
  }
};

}  // namespace

BuilderServices& ProgramBuilderServices() {
  static ProgramServices services;
  return services;
}
