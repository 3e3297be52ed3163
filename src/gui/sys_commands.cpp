#include "gui/sys_commands.h"

#include "gui/subsystem_sys_command_services.h"
#include "net/host_records.h"
#include "net/net_stage.h"
#include "world/world.h"
#include "world/world_instance.h"

void DrainSysCommands(CWorld& world, SysCommandServices& services) {
  world.sysCommandQueue.Drain([&](const SysCommand& command) { RunSysCommand(world, services, command); });
}

void DrainSysCommands() {
  static SubsystemSysCommandServices services(World());
  // The host's records that came before these commands are the world's before they run.
  TakeHostRecords(NetStage(), World());
  DrainSysCommands(World(), services);
}
