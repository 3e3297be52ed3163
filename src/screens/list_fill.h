#pragma once
// The common pattern of the panels' list fillers: a list is rebuilt from the game state at every
// content refresh of its object, keeping the player's selection (by row value) and the scroll.
//
//   ListFill fill(list, buckets);          // saves the selection, takes the rows out
//   fill.AddSorted(bucket, value, name, number);   // ... once per thing listed
//   fill.Emit(templates, options);         // rows bucket by bucket, headers of grouped lists
//   fill.Finish(emptyText, selectFirst);   // selection and scroll back; the empty-list row
//
// Things are gathered into buckets (a group each: a unit category, a department ...), sorted as
// they are added: by a float key, ascending (negate it for a descending order), or by a text key
// compared byte by byte (upper case before lower case, no locale rule). Equal keys keep the order
// in which they were gathered.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "data/intrusive_list.h"
#include "screens/binding_value.h"

class CHap;
class Coblistbox;

// A row with these flag bits is clickable and highlighted.
inline constexpr uint32_t kSelectableRowFlags = 0x200001;

class ListFill {
 public:
  // How the gathered things become rows.
  struct RowOptions {
    // A header row from the list's header screen ("headerhap") before each group; only the open
    // group (the list's OpenGroup() while GroupOpen()) lists its rows.
    bool grouped = false;
    // With grouped: a header for every group, else only for groups that gathered something or
    // whose entry in headerCounts (when given) is not 0 (a closed group gathers nothing).
    bool headerForEmptyGroups = false;
    std::span<const uint32_t> headerCounts;
    // The groups shown at all, header and rows: bit g for group g (groups from 32 on always are).
    uint32_t shownGroups = 0xFFFFFFFFu;
    // Plain text rows (the thing's name) instead of rows showing a template screen.
    bool textRows = false;
    // Template rows are built at once instead of on their first draw.
    bool buildNow = false;
    // Flag bits cleared on every row of a thing (headers keep theirs): kSelectableRowFlags makes
    // rows that cannot be picked.
    uint32_t clearedRowFlags = 0;
    // The name a group's header row shows in its first text object (its screen's own word when the
    // name is empty or no namer is given); a named header is built at once to take it.
    std::function<std::string(int32_t group)> headerName;
  };

  // Begins the fill: saves the current row (with keepMultiple, the value of every row that is on)
  // and the scroll position, and takes every row out, keeping the scroll.
  ListFill(Coblistbox& list, int bucketCount, bool keepMultiple = false);
  // Frees the buckets' entries (the rows keep only their values).
  ~ListFill();
  ListFill(const ListFill&) = delete;
  ListFill& operator=(const ListFill&) = delete;

  // Gathers a thing into a bucket (0..bucketCount-1; others are dropped) under a float key.
  void AddByKey(int bucket, const BindingValue& value, float key, std::string name, int32_t secondValue = 0);
  // The same under a text key ("--" for a thing without a name).
  void AddByText(int bucket, const BindingValue& value, std::string key, std::string name, int32_t secondValue = 0);
  // As the list sorts: by the name when its sortByValue is 0, else by the number.
  void AddSorted(int bucket, const BindingValue& value, const std::string& name, float number,
                 int32_t secondValue = 0);
  // At the bucket's tail: the order of gathering.
  void AddInOrder(int bucket, const BindingValue& value, std::string name, int32_t secondValue = 0);

  // Adds the rows, bucket by bucket: with template rows, the list's own row template when it has
  // one, else templates[bucket] (templates[0] when fewer are given); a bucket without a template
  // adds no rows. Returns the number of rows added, headers included.
  int Emit(std::span<CHap* const> templates, const RowOptions& options);

  // Ends the fill: the saved row becomes current again (or the first row that is on), a multiple
  // selection is turned on again, the scroll comes back. Then, when no row was added and an empty
  // text is given, one row with that text and the value -1 that a click does not select; else, with
  // selectFirst and no current row, the first row is selected (the owner is told). Returns what the
  // restore gave: 1 when a row is current (a multiple fill: the rows turned on again).
  int Finish(const char* emptyText, bool selectFirst);

  // The number of things gathered into a bucket.
  int32_t Count(int bucket) const;

 private:
  void Put(int bucket, CLListItem* entry, bool sorted);

  Coblistbox& list_;
  bool keepMultiple_;
  std::vector<CLList> buckets_;
  int rowsAdded_ = 0;
};
