/*
 * A list ordered by use serves as the cache: find and keep both bring an entry to the front, and
 * keep drops entries from the back.
 */
#include "QovVovividir/ThisSunday/Content/PictureFileCache.h"

#include <algorithm>
#include <utility>

namespace QovVovividir {

std::optional<QImage> PictureFileCache::find(const Key& key) {
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&](const Kept& each) { return each.key == key; });
  if (found == kept_.end()) return std::nullopt;
  // Relinks the node in place, so the entry moves without being copied.
  kept_.splice(kept_.begin(), kept_, found);
  return kept_.front().picture;
}

void PictureFileCache::keep(Key key, QImage picture) {
  // Matches by path alone, so an entry with an older size or time goes too.
  std::erase_if(kept_, [&](const Kept& each) { return each.key.path == key.path; });
  kept_.push_front({std::move(key), std::move(picture)});
  while (kept_.size() > capacity_) kept_.pop_back();
}

}  // namespace QovVovividir
