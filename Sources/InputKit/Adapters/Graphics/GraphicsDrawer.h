#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "CountdownDesigns/CountdownCatalog.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "InputKit/Adapters/Graphics/PictureCache.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Draw/FontFace.h"
#include "Platform/Draw/Image.h"
#include "Platform/Files/Url.h"
#include "StreamBase/GraphicDrawer.h"

namespace InputKit {

// The program's drawer of graphics: lower thirds, messages and plain countdowns on the system's
// own plates, countdowns in a design of the church's catalogue, pictures and slideshows read
// from files, and lines of words. It never decides when or where a graphic shows; the
// compositor keeps every picture it draws. Pictures read from files stay in a cache of its own
// within `keptBytes`, so that each is read once and drawn many times.
//
// Any thread: `look` takes no lock; the designs and the picture cache each sit behind a lock
// held only to copy or edit them, so files are read and pictures drawn outside both.
class GraphicsDrawer final : public StreamBase::GraphicDrawer {
 public:
  using Designs = std::optional<CountdownDesigns::CountdownCatalog>;
  using Fonts = std::optional<CountdownDesigns::CountdownFonts>;

  // The cross-fade between two pictures of a slideshow, in seconds.
  static constexpr double fade = 1;
  // The byte budget of the picture cache.
  static constexpr std::int64_t keptBytes = 67'108'864;

  // The words font the application brings: "Fonts/DMSans-Bold.ttf" in its resource folder;
  // none while it has no such folder.
  static std::optional<std::filesystem::path> bundledWordsFont(
      const std::optional<std::filesystem::path>& resourceFolder);

  // A words font that cannot be read, or is not a font, leaves words in the bold interface
  // face, and is not reported.
  GraphicsDrawer(Designs designs, Fonts fonts,
                 const std::optional<std::filesystem::path>& wordsFont);

  // Replaces the designs and fonts; pictures drawn before keep their look, later ones use these.
  void use(Designs designs, Fonts fonts);

  StreamBase::GraphicLook look(const StreamBase::Graphic& graphic,
                               const StreamBase::FrameTime& time) override;
  void prepare(const std::vector<StreamBase::Graphic>& graphics,
               StreamBase::CanvasSize canvas) override;
  Platform::PixelBuffer::Ref draw(const StreamBase::Graphic& graphic, std::int64_t variant,
                                  std::int64_t width, std::int64_t height,
                                  StreamBase::CanvasSize canvas) override;

  // The longest side a picture of the graphic needs on that canvas: enough for its designed
  // size (or for the whole picture its region is part of) at the canvas's height, and no more
  // than the canvas's longer side.
  static std::int64_t longest(const StreamBase::Graphic& graphic, StreamBase::CanvasSize canvas);

  // The picture of the file at that longest side, read once and then found in the cache.
  Platform::Image::Ref image(const Platform::Url& url, std::int64_t longest);

  const PictureCache& pictures() const { return pictures_; }

 private:
  struct Countdowns {
    Designs designs;
    Fonts fonts;
  };

  std::shared_ptr<const Countdowns> countdowns() const;
  Platform::PixelBuffer::Ref drawCountdown(const StreamBase::GraphicContent::Countdown& countdown,
                                           std::int64_t variant, int width, int height,
                                           StreamBase::CanvasSize canvas);
  Platform::PixelBuffer::Ref drawDesigned(const StreamBase::GraphicContent::Countdown& countdown,
                                          const Countdowns& countdowns, std::int64_t variant,
                                          int width, int height, StreamBase::CanvasSize canvas);
  Platform::PixelBuffer::Ref drawWords(const StreamBase::GraphicContent::Words& words, double scale,
                                       int width, int height) const;

  mutable Platform::UnfairLock countdownLock_;
  std::shared_ptr<const Countdowns> countdowns_;
  const Platform::FontFace::Ref words_;
  PictureCache pictures_{keptBytes};
};

}  // namespace InputKit
