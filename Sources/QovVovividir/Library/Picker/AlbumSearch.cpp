#include "QovVovividir/Library/Picker/AlbumSearch.h"

#include <numeric>
#include <utility>

#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Library/Picker/AlbumPicking.h"

namespace QovVovividir {

AlbumSearch::AlbumSearch(Platform::MainQueue& main, std::shared_ptr<Platform::TaskQueue> worker)
    : main_(main), worker_(std::move(worker)) {}

AlbumSearch::~AlbumSearch() { giveUp(); }

void AlbumSearch::ask(Listing listing, std::string search, Found found) {
  const std::uint64_t asked = ++*newest_;
  if (search.empty()) {
    std::vector<std::size_t> every(listing->size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    found(std::move(every));
    return;
  }
  // The count lives on with the work, so that it may be read after the search has gone, whose
  // end counts as one more ask: the answer then finds a newer number and is dropped.
  worker_->async([&main = main_, newest = newest_, asked, listing = std::move(listing),
                  search = std::move(search), found = std::move(found)]() mutable {
    if (newest->load() != asked) return;
    std::vector<std::size_t> places = AlbumPicking::found(*listing, search);
    main.async([count = std::move(newest), asked, places = std::move(places),
                answer = std::move(found)]() mutable {
      if (count->load() == asked) answer(std::move(places));
    });
  });
}

void AlbumSearch::giveUp() { ++*newest_; }

std::shared_ptr<Platform::TaskQueue> AlbumSearch::sharedWorker() {
  static auto* const worker =
      new std::shared_ptr<Platform::TaskQueue>(std::make_shared<Platform::SerialQueue>(
          "Tessary album search", Platform::QualityOfService::userInitiated));
  return *worker;
}

}  // namespace QovVovividir
