#pragma once
// Running the queued system commands on the window thread (on WM_APP+1).
class CWorld;
class SysCommand;
class SysCommandServices;

// Window thread, without the queue lock: what the record's code does (sys_command_run.cpp). A
// record that does not fit this machine's tables is dropped with a trace.
void RunSysCommand(CWorld& world, SysCommandServices& services, const SysCommand& record);

// Runs every queued command of the world, oldest first, and frees it; commands posted meanwhile run
// in the same call, so one WM_APP+1 may find the queue already empty.
void DrainSysCommands(CWorld& world, SysCommandServices& services);
// The program's world with the subsystems behind it.
void DrainSysCommands();
