#pragma once
// Making GUI objects by type number, and the keywords of the type numbers.
#include <memory>

class Cobjects;

// A new object of the class of that type number with the class's defaults; null for a type number
// that has no class (2, 4, 5, 7 to 16, 18, 22, and anything from 24 or below 0).
std::unique_ptr<Cobjects> CreateGuiObject(int type);

// "OBNULL", "OBBOX" ... for 0 to 23 ("" for 7 to 15), "UNKNOWN" from 24 (and below 0).
const char* GuiTypeKeyword(int type);
