#pragma once
// Screen files (".HAPX"): a "HAPS" section with the screen's own values and one "HAPOB" section per
// object of its tree in pre-order, read and written by the data-file section engine.
#include <functional>
#include <string>
#include <string_view>

#include "platform/result_codes.h"

class CDataWriter;
class CHap;
class CSchemaWriter;
class Cobjects;
class ScreenList;

// Reads `name` + ".HAPX" from `folder` (the list's screen folder when empty) and returns the screen
// of that name, asked for a refresh, or null when there is no such file or no such screen in it.
// The outcome is remembered by file name.
CHap* LoadHapFile(ScreenList& screens, const std::string& name, const std::string& folder);

// Writes the screen to `name` + ".HAPX" (the screen's own name when empty) in `folder` (its list's
// screen folder when empty). The objects are numbered 1 to n in pre-order, each naming its parent's
// number, even when the file cannot be written. 0, or kResultFail when the file was not written.
ResultCode SaveHapFile(CHap& screen, std::string_view name = {}, std::string_view folder = {});

// Visits the object and the objects below it that a screen file stores, in pre-order: the parts that
// list boxes and scroll bars build for themselves are left out.
void ForEachStoredObject(Cobjects& object, const std::function<void(Cobjects&)>& visit);

// The writing of a screen's objects: the next object number, and the file (none: numbering only).
struct HapObjectWriter {
  CDataWriter* writer = nullptr;
  CSchemaWriter* sections = nullptr;
  int16_t nextNumber = 1;
};
// One object in pre-order: it takes the next number as its "obSysuse" and its parent's number as
// its "obSyspar" (0 for the root), then is written as one "HAPOB" section of its type, its flags as
// a file holds them.
void WriteHapObjectSection(HapObjectWriter& out, Cobjects& object);
