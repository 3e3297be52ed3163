/*
 * Pairs a reader's text with a section catalogue that lives only for the call, then reads it
 * through.
 */
#include "data/schema_section_reader.h"

#include "data/data_reader.h"
#include "data/schema_reader.h"
#include "data/section_registry.h"

void ReadDataFileSections(CDataReader& reader, int firstSlot) {
  SectionCatalogue sections(reader.sections != nullptr ? *reader.sections : ProgramSections());
  CSchemaReader(reader, sections, firstSlot).ReadFile();
}
