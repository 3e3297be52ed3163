/*
 * Replaces the texts of a screen's objects with their translations, in place. The screen walks its
 * tree and calls each object's virtual method, which handles the tooltips and, for some classes,
 * further texts. All lookups end in one linear search of the pair list.
 */
#include "gui/screen_translation.h"

#include <algorithm>

#include "gui/interface_tables.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace {

constexpr size_t kShortestTranslatedText = 2;

bool IsCandidate(const std::string& text) {
  return text.size() >= kShortestTranslatedText && text.find('`') == std::string::npos;
}

}  // namespace

const std::string* FindTranslation(const std::vector<TextPair>& translations, const std::string& text) {
  if (!IsCandidate(text)) return nullptr;
  for (const TextPair& pair : translations) {
    // A pair with an empty translation is skipped, so it cannot blank a text, and a later pair
    // with the same key can still match.
    if (pair.first.empty() || pair.second.empty()) continue;
    if (pair.first == text) return &pair.second;
  }
  return nullptr;
}

int32_t TranslateText(std::string& text, int32_t capacity, const std::vector<TextPair>& translations) {
  const std::string* translation = FindTranslation(translations, text);
  if (translation == nullptr) return capacity;
  text = *translation;
  // Capacity never shrinks: 10 with a translation of 14 gives 14, with one of 6 stays 10. The size
  // is clamped before the cast so that it fits 32 bits.
  return std::max(capacity, static_cast<int32_t>(std::min<size_t>(translation->size(), INT32_MAX)));
}

void Cobjects::TranslateTooltips(const std::vector<TextPair>& translations) {
  // Here the strings are screen names, and translating them would break the lookup by name.
  if (flags & object_flags::kToolTipScreens) return;
  for (std::string& tip : toolTips)
    if (const std::string* translation = FindTranslation(translations, tip)) tip = *translation;
}

void Cobstring::TranslateTooltips(const std::vector<TextPair>& translations) {
  Cobjects::TranslateTooltips(translations);
  text.length = TranslateText(text.text, text.length, translations);
  // Both texts share one length, so it passes through both calls and ends large enough for the
  // longer translation.
  text.length = TranslateText(text.textSel, text.length, translations);
}

// Only tooltips are translated; the object's own text stays as it is.
void Cobedit::TranslateTooltips(const std::vector<TextPair>& translations) {
  Cobjects::TranslateTooltips(translations);
}

void CHap::TranslateTooltips() {
  if (!List().Translating() || root == nullptr) return;
  const std::vector<TextPair>& translations = List().tables->guiTranslations;
  root->ForEachRecursive(kUnlimitedDepth, true, [&](Cobjects& object) { object.TranslateTooltips(translations); });
}
