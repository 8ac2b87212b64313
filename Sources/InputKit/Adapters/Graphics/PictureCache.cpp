/*
 * Keeps entries in one list ordered by use: a hit or a store moves an entry to the back, and
 * eviction takes from the front. The byte total changes together with the list, under the same
 * lock.
 */
#include "InputKit/Adapters/Graphics/PictureCache.h"

#include <mutex>
#include <utility>

namespace InputKit {

Platform::Image::Ref PictureCache::find(const Platform::Url& url, std::int64_t longest) {
  const std::lock_guard hold(lock_);
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->longest == longest && entry->url == url) {
      entries_.splice(entries_.end(), entries_, entry);
      return entry->image;
    }
  }
  return nullptr;
}

void PictureCache::store(const Platform::Url& url, std::int64_t longest,
                         Platform::Image::Ref image) {
  if (!image) return;
  const auto size = static_cast<std::int64_t>(image->bytesPerRow()) * image->height();
  std::list<Entry> fresh;
  fresh.push_back({url, longest, std::move(image), size});
  std::list<Entry> gone;              // let go once the lock is given back
  const std::lock_guard hold(lock_);  // declared last, so given back first
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // Taken before the splice, after which `entry` belongs to `gone` and would lead the loop into
    // that list.
    const auto next = std::next(entry);
    if (entry->longest == longest && entry->url == url) {
      bytes_ -= entry->bytes;
      gone.splice(gone.end(), entries_, entry);
    }
    entry = next;
  }
  const bool keptAny = !entries_.empty();
  entries_.splice(entries_.end(), fresh);
  bytes_ += size;
  // A picture stored alone stays whatever its size.
  if (!keptAny) return;
  while (bytes_ > budget_ && entries_.size() >= 2) {
    // With a budget of 100, entries of 60 and 30 and a new one of 50 make 140; dropping the 60
    // leaves 80 and ends the loop.
    bytes_ -= entries_.front().bytes;
    gone.splice(gone.end(), entries_, entries_.begin());
  }
}

std::size_t PictureCache::count() const {
  const std::lock_guard hold(lock_);
  return entries_.size();
}

std::int64_t PictureCache::bytes() const {
  const std::lock_guard hold(lock_);
  return bytes_;
}

}  // namespace InputKit
