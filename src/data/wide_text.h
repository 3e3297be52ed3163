#pragma once
// Conversions between the game's 8-bit texts (Windows-1252) and UTF-16 texts.

// Converts `text` into `buffer`, which holds `length` UTF-16 units (-1: as many as the text's length
// plus one). At most length - 1 characters are written and the text is always terminated. Returns
// the characters written without the terminator; 0, writing nothing, when a pointer is missing.
int AnsiToWide(char16_t* buffer, const char* text, int length);

// The other way: characters without a Windows-1252 form become '?'. `length` counts bytes of
// `buffer` (-1: the wide text's length plus one).
int WideToAnsi(char* buffer, const char16_t* wide, int length);
