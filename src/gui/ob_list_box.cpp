#include "gui/ob_list_box.h"

#include "gui/ob_bitmap.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"

Coblistbox::Coblistbox(const Coblistbox& source)
    : Cobjects(source),
      scrollBar(source.scrollBar),
      arrows(source.arrows),
      sortReset(source.sortReset),
      listOptions(source.listOptions),
      scrollStep(source.scrollStep),
      defaultStyle(source.defaultStyle),
      rowFlags(source.rowFlags),
      savedRowValue(source.savedRowValue),
      savedGroupValue(source.savedGroupValue),
      savedRowNumber(source.savedRowNumber),
      clickedColumn(source.clickedColumn),
      clickedGroup(source.clickedGroup),
      sortColumns(source.sortColumns),
      sortFlags(source.sortFlags),
      savedScroll(source.savedScroll),
      headerHap(source.headerHap),
      headerScreen(source.headerScreen) {
  if (source.rowContainer) rowContainer.reset(static_cast<Cobbox*>(source.rowContainer->Clone().release()));
}

std::unique_ptr<Cobjects> Coblistbox::Clone() const { return WithClonedParts(CloneOf(*this)); }

std::unique_ptr<Cobjects> Coblistbox::WithClonedParts(std::unique_ptr<Cobjects> copy) {
  auto& list = static_cast<Coblistbox&>(*copy);
  CloneChildPart(list, list.scrollBar);
  for (Cobstring*& arrow : list.arrows) CloneChildPart(list, arrow);
  CloneChildPart(list, list.sortReset);
  return copy;
}

bool Coblistbox::IsClonedPart(const Cobjects* child) const {
  return child != nullptr && (child == static_cast<const Cobjects*>(scrollBar) || child == arrows[0] ||
                              child == arrows[1] || child == sortReset);
}

void Coblistbox::ResolveAfterLoad(ScreenList& screens) {
  Cobjects::ResolveAfterLoad(screens);
  headerScreen = FindHap(screens, headerHap);
}

void Cobwordlist::RemoveCursorCharacter() {
  if (!cursorShown) return;
  if (cursor >= 0 && static_cast<size_t>(cursor) < text.size()) text.erase(static_cast<size_t>(cursor), 1);
  cursorShown = false;
}
