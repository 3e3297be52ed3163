#pragma once
// The one world object of the program, made when first reached (the shell reaches it during start-up,
// where the world's locks come into being) and destroyed at exit. Tests build worlds of their own.
class CWorld;

CWorld& World();
