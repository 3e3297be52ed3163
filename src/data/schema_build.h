#pragma once
// Helpers for writing the schema tables: joining runs of fields, flag runs given as masks, and
// fields reached through a member path (an element of an array member, a member of a member).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "data/data_field.h"

template <size_t... N>
consteval std::array<DataField, (N + ...)> JoinFields(const std::array<DataField, N>&... parts) {
  std::array<DataField, (N + ...)> all{};
  size_t at = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(at)), at += N), ...);
  return all;
}

template <typename... Field>
consteval std::array<DataField, sizeof...(Field)> Fields(const Field&... fields) {
  return {fields...};
}

// One single-bit flag column per mask, all filling the 32-bit word `Member`.
template <typename Record, auto Member, size_t N>
consteval std::array<DataField, N> FlagColumns(const uint32_t (&masks)[N]) {
  std::array<DataField, N> fields{};
  for (size_t i = 0; i < N; ++i) fields[i] = Column<Record, Member>(FieldType::kFlag, 0, masks[i]);
  return fields;
}

// The number of elements of an array reached by `path` in a Record.
#define VT_FIELD_LENGTH(Record, path) \
  (sizeof(std::declval<Record&>().path) / sizeof(std::declval<Record&>().path[0]))

// A run of `count` elements of the array at `path`; the optional arguments are the extra word and
// the key.
#define VT_RUN(Record, path, type, count, ...)                                              \
  Reach<Record, [](Record& r, int32_t i) { return &(r.path)[static_cast<size_t>(i)]; }>( \
      type, count, VT_FIELD_LENGTH(Record, path) __VA_OPT__(, ) __VA_ARGS__)

// The single element at `path` (a flag column when the type is kFlag and the extra word its mask).
#define VT_AT(Record, path, type, ...) \
  Reach<Record, [](Record& r, int32_t) { return &(r.path); }>(type, 0, 1 __VA_OPT__(, ) __VA_ARGS__)
