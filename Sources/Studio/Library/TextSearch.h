#pragma once

#include <memory>
#include <string_view>

namespace Studio {

// A search text found in other texts as the user's language compares letters: case ignored,
// accents kept ("easter" finds "Easter", "e" does not find "é"), a letter written as a base and
// a combining mark found as the one letter. An empty search finds every text; a search that
// is not UTF-8 finds none. Made once for many texts; any thread, one at a time.
class TextSearch {
 public:
  explicit TextSearch(std::string_view search);
  ~TextSearch();
  TextSearch(const TextSearch&) = delete;
  TextSearch& operator=(const TextSearch&) = delete;

  bool finds(std::string_view text) const;

 private:
  struct Parts;

  bool everything_ = false;
  std::unique_ptr<Parts> parts_;
};

}  // namespace Studio
