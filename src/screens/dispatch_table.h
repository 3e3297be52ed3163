#pragma once
// A table that dispatches by id: each family of ids lists its entries ({id, handler}), and the table
// holds one handler per id from 0 to its size, or none. Two families claiming one id would leave
// one of them silently unreachable, so building the table stops the program then.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

template <typename Handler, size_t Count, typename Entry, auto Id>
std::array<Handler, Count> BuildDispatchTable(std::span<const std::span<const Entry>> families, const char* kind) {
  std::array<Handler, Count> table{};
  for (const std::span<const Entry> family : families)
    for (const Entry& entry : family) {
      Handler& slot = table[static_cast<size_t>(entry.*Id)];
      if (slot != nullptr) {
        std::fprintf(stderr, "%s %d has two handlers\n", kind, entry.*Id);
        std::abort();
      }
      slot = entry.run;
    }
  return table;
}

// The handler of an id, or null for an id without one (negative or past the table too).
template <typename Handler, size_t Count>
Handler FindInDispatchTable(const std::array<Handler, Count>& table, int32_t id) {
  // Compared unsigned: a negative id lies above the table too.
  const auto index = static_cast<uint32_t>(id);
  return index < table.size() ? table[index] : nullptr;
}
