/*
 * Searches a group with one prepared TextSearch, trying the name before the titles and stopping at
 * the first hit.
 */
#include "Studio/Library/BackgroundGroup.h"
#include "Studio/Library/TextSearch.h"

namespace Studio {

bool BackgroundGroup::matches(std::string_view text) const {
  const TextSearch search(text);
  if (search.finds(name)) return true;
  for (const BrevaneLibrary::Background& background : items) {
    if (search.finds(background.title)) return true;
  }
  return false;
}

}  // namespace Studio
