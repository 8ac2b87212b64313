/*
 * Keeps the offered countdown designs in step with the stored catalogue. A load takes a number on
 * the main queue, reads on the reading worker, and returns to the main queue to publish. A sync
 * first refreshes the stored catalogue on that same worker and then goes through an ordinary load.
 * The shelf's changing members are touched on the main queue, so they need no lock.
 */
#include "Studio/Library/CountdownShelf.h"

#include <utility>

#include "Platform/Dispatch/SerialQueue.h"

namespace Studio {

using CountdownDesigns::CountdownCatalog;
using CountdownDesigns::CountdownFonts;

CountdownShelf::Workers CountdownShelf::Workers::serial() {
  using Platform::QualityOfService;
  return {std::make_shared<Platform::SerialQueue>("Tessary countdown shelf",
                                                  QualityOfService::userInitiated),
          std::make_shared<Platform::SerialQueue>("Tessary countdown previews",
                                                  QualityOfService::utility)};
}

std::shared_ptr<CountdownShelf> CountdownShelf::make(Platform::MainQueue& main,
                                                     BrevaneLibrary::RozuvaPictures pictures,
                                                     std::optional<std::filesystem::path> fontFolder,
                                                     Workers workers) {
  // The shelf must be owned by a shared_ptr, since its queued work calls shared_from_this().
  return std::shared_ptr<CountdownShelf>(
      new CountdownShelf(main, std::move(pictures), std::move(fontFolder), std::move(workers)));
}

CountdownShelf::CountdownShelf(Platform::MainQueue& main, BrevaneLibrary::RozuvaPictures pictures,
                               std::optional<std::filesystem::path> fontFolder, Workers workers)
    : main_(main),
      pictures_(std::move(pictures)),
      fontFolder_(std::move(fontFolder)),
      workers_(std::move(workers)) {}

// On a worker: only the constant members are read.
CountdownShelf::Read CountdownShelf::read() const {
  Read read;
  if (const std::optional<std::string> stored = pictures_.countdowns()) {
    read.catalogue = CountdownCatalog::fromData(*stored);
  }
  if (fontFolder_) {
    if (auto fonts = CountdownFonts::load(*fontFolder_)) read.fonts = std::move(*fonts);
  }
  return read;
}

void CountdownShelf::load(std::function<void()> done) {
  const std::uint64_t number = ++loadsStarted_;
  workers_.reading->async([self = shared_from_this(), number, done = std::move(done)]() mutable {
    Read read = self->read();
    // Taken before `self` is moved. Moving the reference along means the worker doesn't keep the
    // shelf alive after the hand-over.
    Platform::MainQueue& main = self->main_;
    main.async([self = std::move(self), number, read = std::move(read),
                done = std::move(done)]() mutable {
      self->publish(number, std::move(read));
      if (done) done();
    });
  });
}

void CountdownShelf::publish(std::uint64_t number, Read read) {
  // If load 2 is shown first, `newestShown_` is 2 and load 1 returns here; its `done` still runs.
  if (number < newestShown_) return;
  newestShown_ = number;
  fonts_ = std::move(read.fonts);
  // Comes before the loop below, which moves designs out of the catalogue that `loaded` must see
  // whole.
  loaded(read.catalogue, fonts_);
  std::map<std::string, CountdownDesigns::CountdownDesign> kept;
  std::vector<Choice> offered;
  if (read.catalogue) {
    for (CountdownDesigns::CountdownDesign& design : read.catalogue->designs) {
      // A design with a maximum of 599 seconds is left out; one with 600 is offered.
      if (design.maxSeconds < shortestSeconds) continue;
      // Copied before the design is moved into `kept`.
      offered.push_back({design.id, design.name, design.category});
      kept.try_emplace(design.id, std::move(design));
    }
  }
  designs_ = std::move(kept);
  choices.set(std::move(offered));
  // Earlier previews may show designs or fonts that this load has replaced.
  previews.set({});
}

void CountdownShelf::sync(std::function<void()> done) {
  workers_.reading->async([self = shared_from_this(), done = std::move(done)]() mutable {
    // Only an answer the shelf can read replaces the stored catalogue; a failure is not shown.
    (void)self->pictures_.syncCountdowns(
        [](std::string_view answer) { return CountdownCatalog::fromData(answer).has_value(); },
        {});
    Platform::MainQueue& main = self->main_;
    main.async([self = std::move(self), done = std::move(done)]() mutable {
      // load() runs on the main queue because it counts up `loadsStarted_`. It follows a failed
      // refresh too.
      self->load(std::move(done));
    });
  });
}

}  // namespace Studio
