#pragma once
// Text objects: `Cobstring` shows a text (another while on), `Cobedit` is a text the player types.
// The text's capacity "teLen" bounds what SetText keeps.
#include <cstdint>
#include <string>

#include "gui/gui_object.h"

// The font flags a text object draws with (see text_flags in gfx/font.h): its justification and,
// with measure, those that only measure.
uint32_t TextDrawFlags(uint16_t type, uint32_t objectFlags, int32_t justify, bool measure);

struct GuiTextFields {
  std::string text;        // "teText"
  std::string textSel;     // "teTextSel", shown while on (falls back to "teText")
  std::string templ;       // "teTmplt"
  int32_t length = 0;      // "teLen": capacity in characters
  int32_t justify = 0;     // "teJust"
};

class Cobstring : public Cobjects {
 public:
  Cobstring() : Cobjects(gui_type::kString) {}

  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }
  // Background and text, clipped to the object's rectangle with flags 0x4000 and to the clip given;
  // the keyboard-focus object shows the caret after its text.
  void Draw(const ObRect* clip) override;
  // Sets the right and bottom of `out` (the object's own rectangle when null) to hold the text as
  // drawn, keeping its left and top.
  void FitRectToText(ObRect* out);
  // The text shown: "teTextSel" while on when it is set, else "teText".
  const std::string& ShownText() const;
  // A missing text counts as "". A different text is cut to the capacity and stored; the owner
  // hears of it with notify. An equal text changes nothing and notifies nobody.
  void SetText(const char* newText, bool notify) override;
  void TranslateTooltips(const std::vector<TextPair>& translations) override;

  const std::string& SetTextAndGet(const char* newText, bool notify);
  // printf-style text of at most teLen characters, set without notification.
  void FormatText(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A number through the shared number formatter, set with notification; nothing below a
  // capacity of 3.
  void SetNumber(double number, bool currency, int decimals, const char* prefix, bool millionsMode,
                 const char* suffix, bool padding, bool rough);
  // Replaces every text; the capacity becomes the larger of maxLength and the text's length.
  void SetTexts(const char* newText, const char* newTextSel, const char* newTemplate, int32_t maxLength,
                int32_t just);
  int32_t GetInt() const;
  float GetFloat() const;
  const std::string& GetText() const { return text.text; }

  GuiTextFields text;

 protected:
  Cobstring(uint16_t objectType, uint32_t objectFlags) : Cobjects(objectType, objectFlags) {}
  Cobstring(const Cobstring& source);
  friend class Cobjects;
};

// "teEditFlags".
namespace edit_flags {
inline constexpr uint32_t kNoSpaces = 0x01;
inline constexpr uint32_t kPathMarks = 0x04;       // filter: ":" and "\"
inline constexpr uint32_t kUpperCase = 0x08;
inline constexpr uint32_t kNameCharacters = 0x10;  // filter: letters, digits, "-" and "_"
inline constexpr uint32_t kLetters = 0x20;         // filter: letters
inline constexpr uint32_t kDigits = 0x40;          // filter: digits and "-"
inline constexpr uint32_t kFilters = kPathMarks | kNameCharacters | kLetters | kDigits;
}  // namespace edit_flags

class Cobedit : public Cobstring {
 public:
  Cobedit() : Cobstring(gui_type::kEdit, 0x8) {}

  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }
  // Only the tooltips: what was typed is the player's.
  void TranslateTooltips(const std::vector<TextPair>& translations) override;
  // Typing: the field takes the keyboard focus when the pointer enters it; characters are added
  // by the typing rules (edit_flags) up to the capacity, Backspace removes one, Escape clears the
  // text or, on an empty field, leaves it (OnNotify(2, 0)), Enter leaves it and commits. The owner
  // hears of the key down, move and wheel messages not at all.
  int HandleMessage(int message, uint32_t wparam, int x, int y) override;
  // True when the typing rules let the character in (the capacity aside).
  static bool Accepts(uint32_t editFlags, unsigned char character);

  uint32_t editFlags = 0;  // "teEditFlags": typing rules

 protected:
  Cobedit(const Cobedit& source) = default;
  friend class Cobjects;
};
