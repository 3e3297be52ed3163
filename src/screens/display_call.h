#pragma once
// One object's content refresh as a display case sees it: the object with its typed views, its
// resolved sources, and what the case leaves for the common tail: one value (a text, an integer or a
// float, or none) and the four state outputs. Each display id (0 to 2,510, the object's "obData")
// has at most one case; ids without one take the default, which hands no value.
#include <cstdint>
#include <string>

#include "screens/binding_sources.h"

class Cobddbitmap;
class Cobedit;
class Coblistbox;
class Cobslidebar;
class Cobstring;
class Cobwordlist;

// The markers of "no value" wherever the screens hand a value on.
inline constexpr int32_t kNoInteger = 0x7FFFFFFF;
inline constexpr float kNoFloat = 3.1415927f;

inline constexpr int32_t kLastDisplayId = 2510;

// The object seen as its class, by its type number (3 and 17 text, 17 edit, 19 list box, 23 word
// list, 6 picture, 21 slide bar); the views that do not apply are null.
struct ObjectViews {
  Cobstring* text = nullptr;
  Cobedit* edit = nullptr;
  Coblistbox* list = nullptr;
  Cobwordlist* words = nullptr;
  Cobddbitmap* picture = nullptr;
  Cobslidebar* slideBar = nullptr;

  static ObjectViews Of(Cobjects& object);
};

struct DisplayCall {
  const BindingContext& context;
  Cobjects& object;
  ObjectViews views;
  BindingSources sources;

  // The state outputs (bits 0x1, 0x10000 when not visible, 0x40 and 0x8), starting from the object.
  bool checked = false;
  bool visible = true;
  bool dimmed = false;
  bool disabled = false;

  // The value for the tail: a text, else an integer other than kNoInteger, else a float other than
  // kNoFloat; with none, `clear` empties the text (it starts set for an edit object).
  std::string text;
  bool hasText = false;
  int32_t integer = kNoInteger;
  float real = kNoFloat;
  bool clear = false;

  void HandText(std::string value) {
    text = std::move(value);
    hasText = true;
  }
  void HandInteger(int32_t value) { integer = value; }
  void HandFloat(float value) { real = value; }
  // No value, and the text is left as it is (an edit object too).
  void KeepText() { clear = false; }
};

using DisplayCase = void (*)(DisplayCall&);

// The case of a display id, or null (the default) for an id without one, above 2,510 or negative.
DisplayCase FindDisplayCase(int32_t displayId);
