#pragma once
// Running the queued system commands on the window thread (on WM_APP+1).
class CWorld;
class SysCommandServices;

// Runs every queued command of the world, oldest first, and frees it; commands posted meanwhile run
// in the same call, so one WM_APP+1 may find the queue already empty.
void DrainSysCommands(CWorld& world, SysCommandServices& services);
// The program's world with the subsystems behind it.
void DrainSysCommands();
