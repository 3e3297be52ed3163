#pragma once
// The section reader of data files.
class CDataReader;

// Walks the text of `reader` section by section ("&&KEYWORD n" lines), running the directives on
// its way; the text starts inside section slot `firstSlot` when it is not 0.
void ReadDataFileSections(CDataReader& reader, int firstSlot);
