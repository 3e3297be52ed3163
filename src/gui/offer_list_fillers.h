#pragma once
// Two fillers of the diplomacy screens' lists: a leader's name in a row, and the offer files of a
// folder as rows of a list box.
#include <cstdint>
#include <filesystem>
#include <string_view>

class CWorld;
class Cobjects;
class Coblistbox;

// What a list row binds: the value its selection gives back and the caller's id.
struct ListRowBinding {
  int32_t value = 0;
  int32_t id = 0;
};

// Binds leader `leader` (its own table number as the value) and `id` to the row and shows the
// leader's name in `object` (when given). A leader at or above the leader count changes nothing:
// false.
bool BindLeaderName(const CWorld& world, int leader, int32_t id, ListRowBinding& row, Cobjects* object);

// How the rows of ListOfferFiles show their files.
struct OfferFileRows {
  bool withoutExtension = false;  // the row shows the name without its extension
  bool unselectable = false;      // the row cannot be picked (a network client's lists)
};

// Appends a text row per file of `folder` whose name matches `pattern` ("*" and "?"), sorted by
// name (a folder's own order differs between file systems), folders skipped; a missing folder adds
// nothing. The rows already in the list stay. Each row's value is its place in the list, counted
// from 1, and its user text the file's name. Returns the number of rows added.
int ListOfferFiles(Coblistbox& list, const std::filesystem::path& folder, std::string_view pattern,
                   OfferFileRows rows = {});
