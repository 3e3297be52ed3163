#pragma once
// The plain objects: `Cobnull` draws nothing (roots, containers), `Cobbox` draws its style's
// background; a box used as a list row may show a row screen (its owner then names that screen).
#include "gui/gui_object.h"

class Cobnull : public Cobjects {
 public:
  Cobnull() : Cobjects(gui_type::kNull) {}
  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }

 protected:
  Cobnull(const Cobnull& source) = default;
  friend class Cobjects;
};

class Cobbox : public Cobjects {
 public:
  Cobbox() : Cobjects(gui_type::kBox) {}
  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }
  // The background; a list row whose screen is still to be shown (flags 0x20000000, no children)
  // first gets a clone of that screen's tree, opened with the row's value.
  void Draw(const ObRect* clip) override;

 protected:
  Cobbox(const Cobbox& source) = default;
  friend class Cobjects;
};

// Builds a row that shows a screen (the row's owner): the screen gets the row's binding byte, is
// opened with the row's value and no parent and told the row's width, and a clone of its tree
// becomes the row's child. List rows are built so on their first draw, or at once when asked.
void BuildRowScreen(Cobjects& row);
