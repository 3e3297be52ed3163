#pragma once
// The section reader of data files.
class CDataReader;

// Reads the text of `reader` section by section ("&&KEYWORD n" lines) into the records of the
// reader's sections (the program's when it names none), running the directives on its way and
// passing over the sections nobody registered; the text starts inside section slot `firstSlot` when
// it is not 0.
void ReadDataFileSections(CDataReader& reader, int firstSlot);
