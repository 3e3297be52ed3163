#pragma once
// Translation of the texts of loaded screens through the GUI translation list ("GUITRANS" pairs of
// designer text and translation). A text is translated when it has at least two characters, holds
// no grave accent and equals a key exactly; the first equal key wins.
#include <cstdint>
#include <string>
#include <vector>

#include "data/text_pair.h"

// The translation of a candidate text, or null.
const std::string* FindTranslation(const std::vector<TextPair>& translations, const std::string& text);

// Replaces a text that has a translation; returns the capacity of its buffer, which grows to the
// translation's length when that is longer.
int32_t TranslateText(std::string& text, int32_t capacity, const std::vector<TextPair>& translations);
