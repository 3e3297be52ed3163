#pragma once
// One small text per section of a registry, read into the objects of a fixture with a check of
// what landed where; and the check that every registered section has its case.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "data/section_registry.h"

// The values joined into one data line.
inline std::string Line(std::initializer_list<std::string> values) {
  std::string line;
  for (const std::string& value : values) line += value + ", ";
  return line;
}

// `count` copies of a value, comma-separated, for long runs of columns.
inline std::string Repeat(const std::string& value, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? ", " : "") + value;
  return text;
}

// Reads `text` through the sections of `sections`.
inline void ReadSections(const SectionRegistry& sections, const std::string& text) {
  CDataReader reader;
  reader.OpenText(text);
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
}

template <typename Fixture>
struct SectionCase {
  const char* keyword;
  std::string text;  // the lines after the section's header
  std::function<void(Fixture&)> check;
  int32_t sectionNumber = 0;
  std::function<void(Fixture&)> prepare = nullptr;
};

// Reads the cases in order into one fixture (which offers `sections`, its registry, and
// `Read(text)`), then expects a case for every section of the registry.
template <typename Fixture>
void ExpectEverySectionReadsItsLine(Fixture& fixture, const std::vector<SectionCase<Fixture>>& cases) {
  std::set<int> covered;
  for (const SectionCase<Fixture>& c : cases) {
    SCOPED_TRACE(c.keyword);
    if (c.prepare) c.prepare(fixture);
    fixture.Read(std::string("&&") + c.keyword + "\t" + std::to_string(c.sectionNumber) + ", \r\n" + c.text);
    c.check(fixture);
    const int slot = fixture.sections.FindSlot(c.keyword);
    ASSERT_GT(slot, 0);
    covered.insert(slot);
  }
  for (const int slot : fixture.sections.Slots())
    EXPECT_TRUE(covered.count(slot) != 0) << fixture.sections.Keyword(slot);
}
