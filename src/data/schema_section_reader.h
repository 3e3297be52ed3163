#pragma once
// The section reader of data files.
class CDataReader;

// Reads the text of `reader` section by section ("&&KEYWORD n" lines) into the records of the
// game's sections, running the directives on its way; the text starts inside section slot
// `firstSlot` when it is not 0. The records are those of the reader's targets (the program's when
// it has none).
void ReadDataFileSections(CDataReader& reader, int firstSlot);
