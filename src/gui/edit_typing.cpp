// Typing into an edit field.
#include "gui/platform_object.h"
#include "gui/ob_text.h"
#include "gui/screen.h"

namespace {

constexpr uint32_t kBackspace = 8;
constexpr uint32_t kTab = 9;
constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;

// The C runtime's default classes, whatever the locale: only ASCII letters and digits count.
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Gives up both, because HandleMessage takes the focus as soon as the field is hovered.
void LeaveField() {
  CPlatform& platform = Platform();
  platform.ReleaseHoverObject();
  platform.ReleaseFocusObject();
}

}  // namespace

// The filter groups add up: one set group that allows the character is enough. With kDigits as the
// one active group, '7' and '-' pass and 'a' does not. No group lets a space through, so a
// filtered field refuses it even without kNoSpaces.
bool Cobedit::Accepts(uint32_t rules, unsigned char c) {
  if (c < 32) return false;
  if (c == ' ' && (rules & edit_flags::kNoSpaces)) return false;
  if (!(rules & edit_flags::kFilters)) return true;
  if ((rules & edit_flags::kNameCharacters) && (IsLetter(c) || IsDigit(c) || c == '-' || c == '_')) return true;
  if ((rules & edit_flags::kLetters) && IsLetter(c)) return true;
  if ((rules & edit_flags::kDigits) && (IsDigit(c) || c == '-')) return true;
  if ((rules & edit_flags::kPathMarks) && (c == ':' || c == '\\')) return true;
  return false;
}

// Only kChar gets past the switch to the editing below, with the character in `wparam`.
int Cobedit::HandleMessage(int message, uint32_t wparam, int, int) {
  CHap* screen = Owner();
  switch (message) {
    case gui_notice::kHoverLost:
      Invalidate();
      if (screen) {
        screen->OnObjectLeave(this);
        if (screen->root == this) screen->OnRootLeave();
      }
      return 1;
    case gui_notice::kHoverGained:
      SetFocus();
      Invalidate();
      if (screen) screen->OnObjectEnter(this);
      return 1;
    case gui_message::kKeyDown:
    case gui_message::kWheel:
    case gui_message::kMouseMove:
      return 0;
    case gui_message::kChar:
      break;
    default:
      return 1;
  }

  std::string& typed = text.text;
  if (wparam == kBackspace) {
    if (!typed.empty()) typed.pop_back();
  } else if (wparam == kEscape) {
    // Escape works in two steps: the first clears the text, the next one, on an empty field,
    // leaves it. Leaving returns early, so the screen gets the abandon notice but no selection
    // change.
    if (typed.empty()) {
      LeaveField();
      if (screen) screen->OnNotify(hap_notice::kEditAbandoned, 0);
      return 0;
    }
    typed.clear();
  } else if (wparam == kEnter) {
    LeaveField();
  } else if (wparam >= 32 && wparam <= 255 && static_cast<int64_t>(typed.size()) < text.length) {
    // The length was tested before this character is added: with a limit of 5 the fifth is taken
    // and the sixth dropped.
    unsigned char c = static_cast<unsigned char>(wparam);
    if (Accepts(editFlags, c)) {
      // The filter has already judged the character as typed; only ASCII a to z change.
      if ((editFlags & edit_flags::kUpperCase) && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
      typed.push_back(static_cast<char>(c));
    }
  }
  Invalidate();
  if (screen) {
    // Tab is below 32, so it adds no text, and unlike Enter it keeps the focus here. The selection
    // change is sent even when the key altered nothing.
    if (wparam == kEnter || wparam == kTab) screen->OnObjectAction(this);
    screen->OnSelectionChanged(this);
  }
  return 0;
}
