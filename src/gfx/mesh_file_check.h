#pragma once
// A check of a ".x" file before the importer sees it. The importer sizes its arrays from the counts
// in the file before it reads the elements, so one corrupt count (or a negative one, which it takes
// as about four billion) makes it reserve gigabytes. Every whole number in a mesh file is a count or
// an index, and neither can exceed the length of the file; files breaking that are refused. This is
// a plausibility check, not a parse: the importer still rejects what it cannot read.
#include <string_view>

// True for an uncompressed text or binary ".x" file whose whole numbers are all plausible. A text
// file's whole numbers are its tokens of digits with an optional leading "-" (a negative one is
// refused: floats are written with a point); a binary file's are its integer and integer-list
// tokens. Compressed files are refused, their counts cannot be seen before they are unpacked.
bool MeshFileLooksSound(std::string_view bytes);
