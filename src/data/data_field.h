#pragma once
// How the values of a data file reach the records they fill. A DataField describes one column of a
// positional section or one key of a keyed section: its type code, the number of consecutive
// elements it fills, an extra word, and an accessor that finds element i of the field in a record.
// Fields are made at compile time from pointers to members (or from small accessors where a column
// spans two members or reaches through a pointer), and the making checks that the member holds the
// type and is long enough for the run, so a schema can never write beside a record's fields.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

enum class FieldType : int32_t {
  kEnd = 0,      // ends a schema
  kInt32 = 1,    // read with CDataReader::ReadInt, written "%d, "
  kUInt32 = 2,   // ReadUnsigned, "0x%X, "
  kFloat = 3,    // ReadFloat, six decimals
  kText = 4,     // ReadString in text mode, quoted
  kUInt8 = 5,    // ReadByte, "%d, "
  kInt16 = 6,    // ReadInt cut to 16 bits, "%d, "
  kUInt16 = 7,   // ReadUnsigned cut to 16 bits, "%u, "
  kFlag = 8,     // ReadBool into the bits `extra` << i of one 32-bit word, "1, " or "0, "
};

// The extra word of a text field whose element is a link: read as the name of what it links to
// (resolved after loading by the link's owner) and written as the name of what it holds.
inline constexpr uint32_t kExtraLinkedText = 3;

// How the element of a linked-text field is read and written.
struct LinkedTextAccess {
  // Stores the text read; the element then links to nothing until it is resolved.
  void (*assign)(void* element, std::string&& text);
  // The text to write.
  const std::string& (*text)(const void* element);
};

// An extra word of 1000 + t limits a key of a keyed section to records of type t (the section number
// of each record; SectionSchemas::CarriesKeysOf).
inline constexpr uint32_t kExtraObjectTypeBase = 1000;

// Element `index` of the field in `record`, or null when this record has no such field (a key that
// applies only to some kinds of object).
using FieldElement = void* (*)(void* record, int32_t index);

struct DataField {
  const char* key = nullptr;  // null for a positional column or a continuation entry
  FieldType type = FieldType::kEnd;
  uint32_t extra = 0;
  int32_t count = 0;  // 0 or less counts as one element
  FieldElement element = nullptr;
  const LinkedTextAccess* linked = nullptr;  // for a linked text (LinkedKey) only

  int32_t Elements() const { return count > 0 ? count : 1; }
  bool IsEnd() const { return type == FieldType::kEnd; }
  bool IsLinkedText() const { return type == FieldType::kText && linked != nullptr; }
};

namespace data_field_detail {

template <typename M>
struct Run {
  using Element = M;
  static constexpr size_t kLength = 1;
  static constexpr bool kIndexed = false;
};
template <typename E, size_t N>
struct Run<E[N]> {
  using Element = E;
  static constexpr size_t kLength = N;
  static constexpr bool kIndexed = true;
};
template <typename E, size_t N>
struct Run<std::array<E, N>> {
  using Element = E;
  static constexpr size_t kLength = N;
  static constexpr bool kIndexed = true;
};

// True when an element of type E is what a field of this type fills.
template <typename E>
consteval bool Holds(FieldType type) {
  switch (type) {
    case FieldType::kInt32: return std::is_same_v<E, int32_t>;
    case FieldType::kUInt32: return std::is_same_v<E, uint32_t>;
    case FieldType::kFloat: return std::is_same_v<E, float>;
    case FieldType::kText: return std::is_same_v<E, std::string>;
    case FieldType::kUInt8: return std::is_same_v<E, uint8_t>;
    case FieldType::kInt16: return std::is_same_v<E, int16_t>;
    case FieldType::kUInt16: return std::is_same_v<E, uint16_t>;
    case FieldType::kFlag: return std::is_same_v<E, uint32_t>;
    case FieldType::kEnd: return false;
  }
  return false;
}

consteval void Check(bool holds, size_t length, FieldType type, int32_t count, uint32_t extra) {
  const int32_t elements = count > 0 ? count : 1;
  if (!holds) throw "the member does not hold values of the field's type";
  if (type == FieldType::kFlag) {
    if (elements > 32 || extra == 0 || ((uint64_t{extra} << (elements - 1)) >> 32) != 0)
      throw "the flag run does not fit its word";
  } else if (static_cast<size_t>(elements) > length) {
    throw "the run is longer than its member";
  }
}

template <typename Record, auto Member>
void* MemberElement(void* record, int32_t index) {
  auto& member = static_cast<Record*>(record)->*Member;
  using M = std::remove_reference_t<decltype(member)>;
  if constexpr (Run<M>::kIndexed) {
    return &member[static_cast<size_t>(index)];
  } else {
    (void)index;
    return &member;
  }
}

template <typename Record, auto Access>
void* AccessorElement(void* record, int32_t index) {
  return Access(*static_cast<Record*>(record), index);
}

template <typename Pointer>
struct MemberPointer;
template <typename Class, typename M>
struct MemberPointer<M Class::*> {
  using Type = M;
};

// The access of a link type that offers Link::AssignName(Link&, std::string&&) and
// Link::WrittenName(const Link&).
template <typename Link>
inline constexpr LinkedTextAccess kLinkedTextAccess{
    [](void* element, std::string&& text) { Link::AssignName(*static_cast<Link*>(element), std::move(text)); },
    [](const void* element) -> const std::string& { return Link::WrittenName(*static_cast<const Link*>(element)); }};

}  // namespace data_field_detail

// A column (or key) filling `Member` of `Record`: a scalar member, a C array or a std::array for a
// run of `count` elements; a flag run fills bits of one 32-bit word.
template <typename Record, auto Member>
consteval DataField Column(FieldType type, int32_t count = 0, uint32_t extra = 0, const char* key = nullptr) {
  using namespace data_field_detail;
  using M = typename MemberPointer<decltype(Member)>::Type;
  Check(Holds<typename Run<M>::Element>(type), Run<M>::kLength, type, count, extra);
  if (type == FieldType::kFlag && Run<M>::kIndexed) throw "a flag run fills one word, not an array";
  return DataField{key, type, extra, count, &MemberElement<Record, Member>};
}

// The same with a key.
template <typename Record, auto Member>
consteval DataField Key(const char* key, FieldType type, int32_t count = 0, uint32_t extra = 0) {
  return Column<Record, Member>(type, count, extra, key);
}

// A column reached through `Access(record, i)`, which returns element i (or null when the record
// has no such field); `length` is the number of elements it can reach.
template <typename Record, auto Access>
consteval DataField Reach(FieldType type, int32_t count, size_t length, uint32_t extra = 0,
                          const char* key = nullptr) {
  using namespace data_field_detail;
  using E = std::remove_pointer_t<decltype(Access(std::declval<Record&>(), 0))>;
  Check(Holds<E>(type), length, type, count, extra);
  return DataField{key, type, extra, count, &AccessorElement<Record, Access>};
}

// A key filling the link `Member` of `Record` (extra word kExtraLinkedText): its type names itself
// through AssignName and WrittenName.
template <typename Record, auto Member>
consteval DataField LinkedKey(const char* key) {
  using namespace data_field_detail;
  using Link = typename MemberPointer<decltype(Member)>::Type;
  return DataField{key, FieldType::kText, kExtraLinkedText, 0, &MemberElement<Record, Member>,
                   &kLinkedTextAccess<Link>};
}

// The entry that ends a schema.
consteval DataField EndOfSchema() { return DataField{}; }
