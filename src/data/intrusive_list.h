#pragma once
// Intrusive doubly linked lists: an item carries its own links and a small head record holds the
// first item, the last item and the count. The list never allocates; owners allocate their items
// and delete them through the virtual destructor.
#include <cstdint>

struct CLList;

class CLListItem {
 public:
  CLListItem() = default;
  // A copy is a new item: it is in no list, whatever the original is in.
  CLListItem(const CLListItem&) {}
  CLListItem& operator=(const CLListItem&) { return *this; }
  virtual ~CLListItem() = default;

  // The order of sorted insertion: true when this item goes before `other`. By default the item at
  // the lower address goes first.
  virtual bool IsBefore(const CLListItem& other) const;
  // What the item stands for: the item itself unless a subclass carries a payload.
  virtual void* GetData();

  bool HasLinks() const { return next != nullptr || previous != nullptr; }

  // Deletes every item of the list and leaves it empty.
  static void FreeAll(CLList& list);

  CLListItem* next = nullptr;
  CLListItem* previous = nullptr;
};

struct CLList {
  CLListItem* first = nullptr;
  CLListItem* last = nullptr;
  int32_t count = 0;

  // Each add refuses an item that is still linked (traced): the caller must remove it first.
  bool AddHead(CLListItem* item);
  bool AddTail(CLListItem* item);
  // Inserts after the last item that the new one does not go before, walking from the tail, so
  // items with equal keys keep their insertion order.
  bool AddSorted(CLListItem* item);
  // Unlinks an item of this list; an item that is in no list is left alone.
  void Remove(CLListItem* item);
};

// A sort bucket keyed by a float, pointing at its payload.
class CLListEntry : public CLListItem {
 public:
  CLListEntry() = default;
  CLListEntry(void* payloadPointer, float sortKey) : payload(payloadPointer), key(sortKey) {}

  bool GoesBefore(const CLListEntry& other) const { return key < other.key; }
  void* GetPayload() const { return payload; }
  // A sorted list holds entries of one kind only: `other` is a CLListEntry.
  bool IsBefore(const CLListItem& other) const override;
  void* GetData() override { return payload; }

  void* payload = nullptr;
  float key = 0.0f;
};

// A sort bucket keyed by a text (not owned), ordered by unsigned byte comparison; a proper prefix
// sorts first and a null key counts as empty.
class CLListEntryT : public CLListItem {
 public:
  CLListEntryT() = default;
  CLListEntryT(void* payloadPointer, const char* sortKey) : payload(payloadPointer), key(sortKey) {}

  bool GoesBefore(const CLListEntryT& other) const;
  void* GetPayload() const { return payload; }
  // A sorted list holds entries of one kind only: `other` is a CLListEntryT.
  bool IsBefore(const CLListItem& other) const override;
  void* GetData() override { return payload; }

  void* payload = nullptr;
  const char* key = nullptr;
};
