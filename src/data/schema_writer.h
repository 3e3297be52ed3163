#pragma once
// The section writer: writes records in the form the section reader reads back. A keyed section is
// one record, one key per line; a positional section is one line per record.
#include <cstdint>
#include <optional>

#include "data/data_field.h"
#include "data/schema_catalogue.h"

class CDataWriter;

class CSchemaWriter {
 public:
  CSchemaWriter(CDataWriter& writer, const SectionSchemas& catalogue) : writer(&writer), catalogue(&catalogue) {}

  // "&&KEYWORD\tn, " and a line break.
  void WriteHeader(int slot, int32_t sectionNumber);
  // The header and every key of a keyed section's record. A key (other than a flag) whose extra
  // word is 1000 + t is written only for a record (of type n, the section number) that carries the
  // keys of type t (SectionSchemas::CarriesKeysOf); a key the record has no field for is left out.
  void WriteSection(int slot, int32_t sectionNumber, const void* record);
  // One line of a positional section: the leading column when there is one, then every column.
  void WriteRecordLine(int slot, const void* record, std::optional<int32_t> leadingColumn = std::nullopt);
  void WriteKeyedEntry(const DataField& entry);
  // The values of `entry` (and of its continuations, or of every column in a positional section).
  void WriteFields(const DataField* entry);

  CDataWriter* writer;
  const SectionSchemas* catalogue;
  int slot = 0;
  int32_t sectionNumber = 0;
  const void* record = nullptr;

 private:
  bool KeyApplies(const DataField& entry) const;
  // Element i of a field of the record; the accessors only locate it.
  const void* Element(const DataField& field, int32_t index) const {
    return record != nullptr ? field.element(const_cast<void*>(record), index) : nullptr;
  }
  void WriteElements(const DataField& field);
};
