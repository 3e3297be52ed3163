// The category of a news item is the one of its event definition.
#include "screens/news_category_display_cases.h"

#include "data/localized_texts.h"
#include "regions/event_table.h"
#include "screens/display_case_helpers.h"
#include "world/news_list.h"

namespace {

// Null covers both an object with no news bound and an event id without a definition, so the three
// cases below treat these alike.
const EventDefinition* Definition(const DisplayCall& call) {
  const CNewsList* news = call.sources.news;
  return news != nullptr ? FindEventDefinition(call.context.world, news->rec.eventId) : nullptr;
}

// Takes 64 bits because the category may come from a definition or straight from the object's
// bound value.
const std::string& CategoryName(int64_t category) { return LocalizedEntry(LocalTexts().omncat, category); }

// 2114
void CategoryOrValueName(DisplayCall& call) {
  const EventDefinition* definition = Definition(call);
  call.HandText(CategoryName(definition != nullptr ? definition->category : BoundNumber(call)));
}

// 2119
void DefinitionCategoryName(DisplayCall& call) {
  const EventDefinition* definition = Definition(call);
  // Set both ways, so the object shows again once a later item has a definition.
  call.visible = definition != nullptr;
  if (definition != nullptr) call.HandText(CategoryName(definition->category));
}

// 2198
void CategoryPicture(DisplayCall& call) {
  const EventDefinition* definition = Definition(call);
  call.visible = definition != nullptr;
  // The category number itself is the frame index, with no offset.
  if (definition != nullptr) ShowFrame(call, definition->category);
}

constexpr CaseEntry kCases[] = {
    {2114, CategoryOrValueName},
    {2119, DefinitionCategoryName},
    {2198, CategoryPicture},
};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const CaseEntry> NewsCategoryDisplayCases() { return kCases; }
