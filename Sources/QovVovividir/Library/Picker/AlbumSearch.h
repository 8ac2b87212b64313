#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Studio/Library/LibraryAlbum.h"

namespace QovVovividir {

// Finds a shelf's albums by a search text on a worker, so that a key typed over thousands of
// albums leaves the main queue only the grid's change. Each ask gives up the ones before it:
// only the newest ask is answered, so an older text's albums never replace a newer one's, and
// a search given up before its turn on the worker is not run. An empty search finds every album
// and is answered at once. Nothing is answered once the search has gone. Main queue only.
class AlbumSearch {
 public:
  using Listing = std::shared_ptr<const std::vector<Studio::LibraryAlbum>>;
  // The places in the listing of the albums found, in the listing's order.
  using Found = std::function<void(std::vector<std::size_t>)>;

  AlbumSearch(Platform::MainQueue& main, std::shared_ptr<Platform::TaskQueue> worker);
  ~AlbumSearch();
  AlbumSearch(const AlbumSearch&) = delete;
  AlbumSearch& operator=(const AlbumSearch&) = delete;

  // Runs `found` on the main queue with what the search finds among the listed albums.
  void ask(Listing listing, std::string search, Found found);
  // Leaves the asks made so far unanswered.
  void giveUp();

  // One worker for every picker that is handed none, "Tessary album search"; never ended, so
  // that the program's end does not wait for a search.
  static std::shared_ptr<Platform::TaskQueue> sharedWorker();

 private:
  Platform::MainQueue& main_;
  const std::shared_ptr<Platform::TaskQueue> worker_;
  // The number of the newest ask: the worker reads it to skip searches given up.
  const std::shared_ptr<std::atomic<std::uint64_t>> newest_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace QovVovividir
