/*
 * Turns a grouping key into a readable name: it is cut at the dashes, a leading code may be
 * dropped, and the remaining pieces are capitalised and joined by spaces.
 */
#include <vector>

#include "Studio/Library/BackgroundGroup.h"
#include "Studio/Library/Characters.h"

namespace Studio {

namespace {

constexpr std::string_view kindPrefix = "kind:";

}  // namespace

std::string BackgroundGroup::nameOf(std::string_view key) {
  if (key.starts_with(kindPrefix)) return std::string(key.substr(kindPrefix.size()));
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start <= key.size();) {
    // With no dash left, the end of the key closes the last piece. Empty pieces are skipped, so
    // "ab--easter" gives "Easter", while "ab" alone stays "Ab".
    const std::size_t dash = std::min(key.find('-', start), key.size());
    if (dash > start) pieces.push_back(key.substr(start, dash - start));
    start = dash + 1;
  }
  std::vector<std::vector<std::size_t>> ends;
  for (std::string_view piece : pieces) ends.push_back(Characters::ends(piece));
  // A leading two-letter code ("ab-easter") is the maker's, not part of the name.
  std::size_t first = pieces.size() >= 2 && ends.front().size() == 2 ? 1 : 0;
  std::string named;
  for (std::size_t at = first; at < pieces.size(); ++at) {
    if (at > first) named += ' ';
    named += Characters::upperCasingFirst(pieces[at], ends[at].front());
  }
  return named;
}

}  // namespace Studio
