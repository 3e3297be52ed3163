#pragma once
// Opening screens by name. Stand-in: there are no screen files to open, so nothing opens.
class Cobjects;

// Opens the named screen under the parent object; returns its root, or null when it cannot be opened.
Cobjects* OpenHap(const char* name, Cobjects* parent);
