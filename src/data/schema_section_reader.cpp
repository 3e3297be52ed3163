#include "data/schema_section_reader.h"

#include "data/data_reader.h"
#include "data/game_sections.h"
#include "data/schema_reader.h"

void ReadDataFileSections(CDataReader& reader, int firstSlot) {
  GameSections sections(reader.targets != nullptr ? *reader.targets : ProgramDataTargets());
  CSchemaReader(reader, sections, firstSlot).ReadFile();
}
