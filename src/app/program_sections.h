#pragma once
// The sections of the program's data files: the data layer's, the simulation's and the interface's,
// each bound to the program's objects (its options and texts; its world and game tables, with the
// mesh textures of pictures registered on its texture list; its interface tables and screens).

// Registers them in ProgramSections(), the registry of every read that names none, once: later
// calls do nothing.
void InstallProgramSections();
