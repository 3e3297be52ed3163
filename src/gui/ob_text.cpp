/*
 * Stores and reads the strings of a text object. Formatted text and numbers are built in a local
 * buffer first and then go through SetText, which cuts, compares, marks for redraw and notifies.
 * SetTexts bypasses those steps and sets the capacity and the strings directly.
 */
#include "gui/ob_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/number_text.h"
#include "gui/screen.h"
#include "platform/float_text.h"

namespace {

constexpr int32_t kShortestNumberText = 3;

// A negative length counts as 0; cast directly it would become a huge size and SetText would cut
// nothing.
size_t Capacity(int32_t length) { return static_cast<size_t>(std::max(length, 0)); }

}  // namespace

Cobstring::Cobstring(const Cobstring& source) : Cobjects(source), text(source.text) {
  flags |= object_flags::kOwnsTexts;
}

void Cobstring::SetText(const char* newText, bool notify) {
  // The cut comes before the comparison: with capacity 3, "abcd" over a stored "abc" is equal, so
  // nothing is redrawn or notified.
  const std::string_view wanted = std::string_view(newText != nullptr ? newText : "").substr(0, Capacity(text.length));
  if (wanted == text.text) return;
  Invalidate();
  text.text.assign(wanted);
  if (notify && Owner()) Owner()->OnSelectionChanged(this);
}

const std::string& Cobstring::SetTextAndGet(const char* newText, bool notify) {
  SetText(newText, notify);
  return text.text;
}

void Cobstring::FormatText(const char* format, ...) {
  // The extra char holds the terminator, so a text of full capacity still fits.
  std::vector<char> buffer(Capacity(text.length) + 1, '\0');
  va_list values;
  va_start(values, format);
  std::vsnprintf(buffer.data(), buffer.size(), format, values);
  va_end(values);
  SetText(buffer.data(), false);
}

void Cobstring::SetNumber(double number, bool currency, int decimals, const char* prefix, bool millionsMode,
                          const char* suffix, bool padding, bool rough) {
  if (text.length < kShortestNumberText) return;
  char buffer[kNumberTextChars + 1] = {};
  SetText(FormatNumberText(buffer, number, currency, decimals, prefix, millionsMode, suffix, padding, rough), true);
}

void Cobstring::SetTexts(const char* newText, const char* newTextSel, const char* newTemplate, int32_t maxLength,
                         int32_t just) {
  const std::string given = newText != nullptr ? newText : "";
  // A maxLength of 2 with "hello" gives capacity 5, so the text given here is not cut.
  text.length = std::max<int32_t>(maxLength, static_cast<int32_t>(std::min<size_t>(given.size(), INT32_MAX)));
  text.text = given;
  text.textSel = newTextSel != nullptr ? newTextSel : "";
  text.templ = newTemplate != nullptr ? newTemplate : "";
  flags |= object_flags::kOwnsTexts;
  text.justify = just;
}

// Parsing stops at the first character that cannot continue the number: "12abc" gives 12, and a
// text without a leading number gives 0.
int32_t Cobstring::GetInt() const { return static_cast<int32_t>(std::strtol(text.text.c_str(), nullptr, 10)); }

float Cobstring::GetFloat() const { return platform::ParseFloat(text.text); }
