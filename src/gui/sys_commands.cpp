#include "gui/sys_commands.h"

#include "gui/subsystem_sys_command_services.h"
#include "world/world.h"
#include "world/world_instance.h"

void DrainSysCommands(CWorld& world, SysCommandServices& services) {
  world.sysCommandQueue.Drain([&](const SysCommand& command) { RunSysCommand(world, services, command); });
}

void DrainSysCommands() {
  static SubsystemSysCommandServices services(World());
  DrainSysCommands(World(), services);
}
