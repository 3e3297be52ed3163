#pragma once
// Two texts that go together: a translated interface text and its translation ("GUITRANS"), a file
// and its description ("FILETEXT").
#include <string>

struct TextPair {
  std::string first;
  std::string second;
};
