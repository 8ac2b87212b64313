/*
 * Draws countdown previews on request. The main queue decides whether a drawing is needed and
 * marks its id, the drawing worker makes the picture, and the main queue stores it and clears the
 * mark.
 */
#include <chrono>
#include <utility>

#include "CountdownDesigns/DesignCountdown.h"
#include "Studio/Library/CountdownShelf.h"

namespace Studio {

namespace {

// A ten-minute countdown of the design half run, each field showing its own default text.
Platform::Image::Ref drawPreview(const CountdownDesigns::CountdownDesign& design,
                                 const CountdownDesigns::CountdownFonts& fonts) {
  constexpr double total = 600;
  const double end =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const CountdownDesigns::DesignCountdown countdown(design, end, total, fonts, {}, "Welcome",
                                                    design.isOnBackground(), nullptr);
  // The moment is 300 seconds before `end`, so half of the 600 seconds remain.
  return countdown.frame(end - total / 2).image(CountdownShelf::previewWidth);
}

}  // namespace

void CountdownShelf::preview(const std::string& id, std::function<void()> done) {
  const auto design = designs_.find(id);
  // The insert stands last so that an id is marked only when a drawing will follow. Marked
  // earlier, an id refused for missing fonts would stay in `drawing_` and block later requests.
  if (previews->contains(id) || design == designs_.end() || !fonts_ ||
      !drawing_.insert(id).second) {
    if (done) done();
    return;
  }
  // The design and fonts are copied because a load may replace the members while the worker draws.
  workers_.drawing->async([self = shared_from_this(), id, design = design->second, fonts = *fonts_,
                           done = std::move(done)]() mutable {
    Platform::Image::Ref picture = drawPreview(design, fonts);
    Platform::MainQueue& main = self->main_;
    main.async([self = std::move(self), id = std::move(id), picture = std::move(picture),
                done = std::move(done)]() mutable {
      if (picture) {
        std::map<std::string, Platform::Image::Ref> drawn = self->previews.get();
        drawn[id] = std::move(picture);
        self->previews.set(std::move(drawn));
      }
      // Cleared even without a picture, so a later call can try again.
      self->drawing_.erase(id);
      if (done) done();
    });
  });
}

}  // namespace Studio
