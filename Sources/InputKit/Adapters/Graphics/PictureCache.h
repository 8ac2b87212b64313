#pragma once

#include <cstdint>
#include <list>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Draw/Image.h"
#include "Platform/Files/Url.h"

namespace InputKit {

// Decoded pictures by file and longest side, the least recently used first, within a byte
// budget (a picture counts its bytes per row times its height). The newest picture always
// stays, even when it alone is larger than the budget. Any thread; the lock is held only to
// move entries between lists, never while an entry is made or let go.
class PictureCache {
 public:
  explicit PictureCache(std::int64_t budget) : budget_(budget) {}

  // The picture kept for the file at that side, which becomes the most recent; none when none.
  Platform::Image::Ref find(const Platform::Url& url, std::int64_t longest);
  // Keeps the picture as the most recent one, in place of any kept for the same file and side,
  // then lets the least recent ones go while the budget is exceeded and two or more remain.
  void store(const Platform::Url& url, std::int64_t longest, Platform::Image::Ref image);

  // What is kept now: how many pictures and their bytes.
  std::size_t count() const;
  std::int64_t bytes() const;

 private:
  struct Entry {
    Platform::Url url;
    std::int64_t longest;
    Platform::Image::Ref image;
    std::int64_t bytes;
  };

  const std::int64_t budget_;
  mutable Platform::UnfairLock lock_;
  std::list<Entry> entries_;
  std::int64_t bytes_ = 0;
};

}  // namespace InputKit
