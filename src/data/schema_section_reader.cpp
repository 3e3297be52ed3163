#include "data/schema_section_reader.h"

#include "data/data_reader.h"

void ReadDataFileSections(CDataReader& reader, int /*firstSlot*/) {
  while (!reader.endOfData) {
    reader.atSection = 0;
    if (!reader.FindSection() || reader.endOfData) return;
    reader.ReadInt(0);  // the section number
    reader.NextLine(false);
  }
}
