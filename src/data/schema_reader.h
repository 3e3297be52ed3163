#pragma once
// The section reader: walks a data file section by section, asks the catalogue for the record of
// each line or section, and fills it through the section's schema.
#include <cstdint>

#include "data/data_field.h"
#include "data/schema_catalogue.h"

class CDataReader;

class CSchemaReader {
 public:
  // `firstSlot` non-zero: the text begins inside that section, without its "&&" line.
  CSchemaReader(CDataReader& reader, SchemaCatalogue& catalogue, int firstSlot = 0)
      : reader(&reader), catalogue(&catalogue), slot(firstSlot) {}

  // Reads the whole text.
  void ReadFile();
  // One keyed line: the key, then the values of its entry and its continuations.
  void ReadKeyedLine(const DataField* schema);
  // The values of `entry` and of the continuation entries after it, into the current record.
  void ReadFields(const DataField* entry);

  CDataReader* reader;
  SchemaCatalogue* catalogue;
  int slot = 0;                // 0 = outside any section
  int32_t sectionNumber = 0;   // the number after the keyword
  int32_t recordIndex = 0;     // the running counter of the section, or the index read from the line
  void* record = nullptr;      // the record being filled

 private:
  void ReadSectionRecords();
  void ReadElements(const DataField& field);
};
