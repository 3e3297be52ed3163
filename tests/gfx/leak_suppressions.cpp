// The mesh importer library loses a few small objects when it gives up on a damaged file; those
// leaks are its own, not the loader's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libassimp.so\n"; }
