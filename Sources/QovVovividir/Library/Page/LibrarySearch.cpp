/*
 * Builds a new TextSearch for each call; nothing is kept between texts.
 */
#include "QovVovividir/Library/Page/LibrarySearch.h"

#include "Studio/Library/TextSearch.h"

namespace QovVovividir {

bool matches(std::string_view search, std::string_view text) {
  return Studio::TextSearch(search).finds(text);
}

}  // namespace QovVovividir
