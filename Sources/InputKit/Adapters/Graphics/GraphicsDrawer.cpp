/*
 * Turns the description of a graphic into a pixel buffer: `draw` checks the sizes, takes a branch
 * by the type of content, and gives null where nothing can be drawn. Pictures from files go
 * through `image`, which asks the cache first and decodes only on a miss. `prepare` fills that
 * cache ahead of drawing, so it must ask for the same longest sides as the drawing does, or its
 * work is not found. The countdown designs and fonts are replaced by `use` as one pair, while a
 * drawing under way goes on with the pair it took.
 */
#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>

#include "CountdownDesigns/DesignCountdown.h"
#include "InputKit/Adapters/Graphics/InterfaceFonts.h"
#include "InputKit/Adapters/Graphics/LineFitting.h"
#include "InputKit/Adapters/Graphics/MessageLines.h"
#include "InputKit/Adapters/Graphics/Plates.h"
#include "InputKit/Adapters/Graphics/Upward.h"
#include "InputKit/Contract/Pictures.h"
#include "Platform/Draw/DrawContext.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/GraphicLook.h"

namespace InputKit {

namespace {

using StreamBase::GraphicContent;

// Cairo's GOOD filter: its BEST costs some twenty times as much on a full-size picture and
// shows no difference at the scales graphics are drawn at.
constexpr bool bestFilter = false;

// The word a countdown in a design shows in its first field once the time is up.
constexpr const char* endText = "Welcome";

// Null for no path, an unreadable file or bytes that make no face; the constructor keeps that
// null, and `drawWords` then turns to the interface face.
Platform::FontFace::Ref loadFont(const std::optional<std::filesystem::path>& file) {
  if (!file) return nullptr;
  const auto bytes = Platform::readWholeFile(*file);
  if (!bytes) return nullptr;
  return Platform::FontFace::fromData(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

// Used both as the cache key's side for backdrops and as the upper limit in `longest`.
std::int64_t longerSide(StreamBase::CanvasSize canvas) {
  return std::max(canvas.width, canvas.height);
}

// The picture drawn whole into the rectangle centred in width × height, scaled by the smaller
// (`fill` false: letterboxed) or the larger (`fill` true: the overflow cut off) of the two
// ratios.
Platform::Rect placed(const Platform::Image& image, int width, int height, bool fill) {
  // A 400 × 300 picture in 800 × 450 has the ratios 2 and 1.5. Letterboxed it takes 1.5 and lies
  // at (100, 0) with 600 × 450; filling it takes 2 and lies at (0, -75) with 800 × 600, so 75 rows
  // are lost at the top and at the bottom.
  const double across = static_cast<double>(width) / image.width();
  const double down = static_cast<double>(height) / image.height();
  const double f = fill ? std::max(across, down) : std::min(across, down);
  const double w = f * image.width();
  const double h = f * image.height();
  return {(width - w) / 2, (height - h) / 2, w, h};
}

Platform::PixelBuffer::Ref pictureOf(const Platform::Image& image, const Platform::Rect& into,
                                     int width, int height) {
  return Pictures::drawn(width, height, nullptr, [&](Platform::DrawContext& context) {
    context.drawImage(image, into, Platform::DrawContext::Blend::normal, bestFilter);
  });
}

// The part of the picture a valid region shows: the smallest whole-pixel rectangle holding it.
Platform::Image::Ref cropped(const Platform::Image& image,
                             const StreamBase::GraphicRegion& region) {
  const double w = image.width();
  const double h = image.height();
  // The near edges round down and the far edges up, so no partly covered pixel is lost: x 0.25 and
  // width 0.25 of a picture 1001 wide give 250.25 and 500.5, hence columns from 250 up to 501, 251
  // in all.
  const double left = std::floor(region.x * w);
  const double top = std::floor(region.y * h);
  const double right = std::ceil((region.x + region.width) * w);
  const double bottom = std::ceil((region.y + region.height) * h);
  return image.cropped(static_cast<int>(left), static_cast<int>(top),
                       static_cast<int>(right - left), static_cast<int>(bottom - top));
}

Platform::PixelBuffer::Ref plainPlate(std::int64_t variant, double scale, int width, int height) {
  return Pictures::drawn(width, height, nullptr, [&](Platform::DrawContext& context) {
    // Centred, so the rectangle is the same whether y points up or down; the plate code reads it
    // as pointing up. At scale 1 in 1920 × 1080 it starts at (610, 390).
    const Platform::Rect rect{(width - 700 * scale) / 2, (height - 300 * scale) / 2, 700 * scale,
                              300 * scale};
    Plates::countdown(Plates::time(variant), rect, scale, context);
  });
}

// A colour component as the drawing takes it: 0 to 1, and 0 for what is not a number.
double component(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

}  // namespace

std::optional<std::filesystem::path> GraphicsDrawer::bundledWordsFont(
    const std::optional<std::filesystem::path>& resourceFolder) {
  if (!resourceFolder) return std::nullopt;
  return *resourceFolder / "Fonts" / "DMSans-Bold.ttf";
}

// The words font is read here, once, and never replaced, which is why `drawWords` can use it
// without a lock.
GraphicsDrawer::GraphicsDrawer(Designs designs, Fonts fonts,
                               const std::optional<std::filesystem::path>& wordsFont)
    : countdowns_(
          std::make_shared<const Countdowns>(Countdowns{std::move(designs), std::move(fonts)})),
      words_(loadFont(wordsFont)) {}

// The new pair is built before the lock is taken, so only two pointers change places under it.
// Designs and fonts travel together, and no drawing can meet new designs with old fonts.
void GraphicsDrawer::use(Designs designs, Fonts fonts) {
  std::shared_ptr<const Countdowns> fresh =
      std::make_shared<const Countdowns>(Countdowns{std::move(designs), std::move(fonts)});
  {
    const std::lock_guard hold(countdownLock_);
    countdowns_.swap(fresh);
  }
  // The pair that was replaced is let go here, outside the lock.
}

// Gives a copy of the pointer, not a reference to the member: the caller's copy keeps its pair
// alive when `use` swaps in another during a drawing.
std::shared_ptr<const GraphicsDrawer::Countdowns> GraphicsDrawer::countdowns() const {
  const std::lock_guard hold(countdownLock_);
  return countdowns_;
}

StreamBase::GraphicLook GraphicsDrawer::look(const StreamBase::Graphic& graphic,
                                             const StreamBase::FrameTime& time) {
  return StreamBase::GraphicLook::of(graphic, time);
}

std::int64_t GraphicsDrawer::longest(const StreamBase::Graphic& graphic,
                                     StreamBase::CanvasSize canvas) {
  double w = graphic.designedSize.width;
  double h = graphic.designedSize.height;
  // The file holds the whole picture while the designed size belongs to the region alone, so the
  // whole has to be larger by the region's share. A region of 0.5 × 0.5 designed at 960 × 540 asks
  // for 1920 × 1080, which on a 3840 × 2160 canvas becomes a longest side of 3840.
  if (graphic.region && graphic.region->isValid()) {
    w /= graphic.region->width;
    h /= graphic.region->height;
  }
  const double needed = std::ceil(static_cast<double>(canvas.height) / 1080 * std::max(w, h));
  const auto side = static_cast<double>(longerSide(canvas));
  // In doubles to the end: a designed size that is not a number or not above 0 asks for the
  // smallest picture, one beyond the canvas for the canvas's side.
  if (!(needed >= 1)) return 1;
  // Capped before the conversion, since turning a double beyond the integer's range into an
  // integer is undefined.
  return static_cast<std::int64_t>(std::min(needed, side));
}

// The cache is not locked between the lookup and the store, so two threads missing the same
// picture may both decode it; the later store then takes the place of the earlier one.
Platform::Image::Ref GraphicsDrawer::image(const Platform::Url& url, std::int64_t longest) {
  if (auto found = pictures_.find(url, longest)) return found;
  // Clamped because the decoder takes an int; the cache key keeps the side as it was asked for, so
  // that lookup and store agree.
  auto read =
      Pictures::image(url, static_cast<int>(std::clamp<std::int64_t>(longest, 1, INT32_MAX)));
  // A failed read leaves no entry, so the next request tries the file again.
  if (read) pictures_.store(url, longest, read);
  return read;
}

// The pictures returned by `image` are dropped here; what counts is that they stay in the cache.
// With more pictures than the budget holds, the first ones may be gone again before they are
// drawn.
void GraphicsDrawer::prepare(const std::vector<StreamBase::Graphic>& graphics,
                             StreamBase::CanvasSize canvas) {
  for (const StreamBase::Graphic& graphic : graphics) {
    if (const auto* countdown = std::get_if<GraphicContent::Countdown>(&graphic.content.value)) {
      // A backdrop is asked for at the canvas's longer side, not at `longest`, because
      // `drawDesigned` looks it up under that side.
      if (countdown->backdrop) image(*countdown->backdrop, longerSide(canvas));
    } else if (const auto* picture = std::get_if<GraphicContent::Picture>(&graphic.content.value)) {
      image(picture->file, longest(graphic, canvas));
    } else if (const auto* show = std::get_if<GraphicContent::Slideshow>(&graphic.content.value)) {
      for (const Platform::Url& url : show->pictures) image(url, longest(graphic, canvas));
    }
  }
}

Platform::PixelBuffer::Ref GraphicsDrawer::draw(const StreamBase::Graphic& graphic,
                                                std::int64_t variant, std::int64_t width,
                                                std::int64_t height,
                                                StreamBase::CanvasSize canvas) {
  const StreamBase::PixelSize designed = graphic.designedSize;
  // Written as `!(x > 0)` so that a designed size that is not a number is turned away too, before
  // it becomes a divisor.
  if (width < 1 || height < 1 || !(designed.width > 0) || !(designed.height > 0)) return nullptr;
  // Larger pictures are no buffer's size (`Pictures::drawn` answers none for them).
  if (width > Pictures::largestSide || height > Pictures::largestSide) return nullptr;
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  // The smaller ratio, so that the whole design fits: 960 × 160 drawn into 1920 × 400 has the
  // ratios 2 and 2.5 and takes 2.
  const double scale = std::min(w / designed.width, h / designed.height);

  return std::visit(
      [&](const auto& content) -> Platform::PixelBuffer::Ref {
        using Content = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<Content, GraphicContent::LowerThird>) {
          return Pictures::drawn(w, h, nullptr, [&](Platform::DrawContext& context) {
            Plates::band(content.name, content.title, scale, context, h);
          });
        } else if constexpr (std::is_same_v<Content, GraphicContent::Message>) {
          const auto lines = messageLines(content.text);
          return Pictures::drawn(w, h, nullptr, [&](Platform::DrawContext& context) {
            Plates::band(lines.first, lines.second, scale, context, h);
          });
        } else if constexpr (std::is_same_v<Content, GraphicContent::Countdown>) {
          return drawCountdown(content, variant, w, h, canvas);
        } else if constexpr (std::is_same_v<Content, GraphicContent::Picture>) {
          const auto picture = image(content.file, longest(graphic, canvas));
          if (!picture) return nullptr;
          if (graphic.region && graphic.region->isValid()) {
            // The part is stretched over the whole buffer, whatever its proportions. When no part
            // can be cut out, control falls through to the whole picture, letterboxed.
            if (const auto part = cropped(*picture, *graphic.region)) {
              return pictureOf(*part, {0, 0, static_cast<double>(w), static_cast<double>(h)}, w, h);
            }
          }
          return pictureOf(*picture, placed(*picture, w, h, false), w, h);
        } else if constexpr (std::is_same_v<Content, GraphicContent::Words>) {
          return drawWords(content, scale, w, h);
        } else {
          static_assert(std::is_same_v<Content, GraphicContent::Slideshow>);
          // `look` gives no negative variant; one asked for all the same draws nothing.
          if (content.pictures.empty() || variant < 0) return nullptr;
          const auto count = static_cast<std::int64_t>(content.pictures.size());
          // The variant counts on without end and wraps around the list: with 3 pictures, variant
          // 7 shows index 1. The check above matters here, as an empty list would divide by zero
          // and a negative remainder would become a huge index.
          const auto picture = image(content.pictures[static_cast<std::size_t>(variant % count)],
                                     longest(graphic, canvas));
          if (!picture) return nullptr;
          // A slideshow picture covers the buffer and loses its overflow, where a single picture
          // is letterboxed.
          return pictureOf(*picture, placed(*picture, w, h, true), w, h);
        }
      },
      graphic.content.value);
}

Platform::PixelBuffer::Ref GraphicsDrawer::drawCountdown(const GraphicContent::Countdown& countdown,
                                                         std::int64_t variant, int width,
                                                         int height,
                                                         StreamBase::CanvasSize canvas) {
  // With no design chosen the plate grows with the buffer: 1400 × 600 gives scale 2.
  if (!countdown.design) {
    return plainPlate(variant, std::min({width / 700.0, height / 300.0}), width, height);
  }
  // The temporary pointer from `countdowns()` lives until this call has returned, which keeps the
  // pair valid throughout the drawing. A null answer, for whatever cause, leads to the plain plate
  // below.
  if (auto designed = drawDesigned(countdown, *countdowns(), variant, width, height, canvas)) {
    return designed;
  }
  // Without its design the plate keeps the size it has on a 1080-line picture.
  return plainPlate(variant, std::min({width / 700.0, height / 300.0, height / 1080.0}), width,
                    height);
}

Platform::PixelBuffer::Ref GraphicsDrawer::drawDesigned(const GraphicContent::Countdown& countdown,
                                                        const Countdowns& countdowns,
                                                        std::int64_t variant, int width, int height,
                                                        StreamBase::CanvasSize canvas) {
  if (!countdowns.designs || !countdowns.fonts) return nullptr;
  const auto& designs = countdowns.designs->designs;
  // `countdown.design` is read without a check; `drawCountdown` calls this only when it is set.
  const auto design = std::find_if(designs.begin(), designs.end(),
                                   [&](const auto& each) { return each.id == *countdown.design; });
  if (design == designs.end()) return nullptr;
  // The frame showing exactly `variant` seconds left, asked for in doubles so that no end that
  // is not a number, or too far away, reaches the countdown.
  const double end = countdown.end.secondsSinceReferenceDate;
  // An end at 1000 with variant 90 asks for the frame at 910.
  const double at = end - static_cast<double>(variant);
  // Near a huge end, doubles are too coarse to hold single seconds, so the difference is measured
  // again after rounding; its limit lies a little below the largest 64-bit integer, about 9.22e18.
  if (!std::isfinite(end) || !std::isfinite(at) || !(end - at < 9e18)) return nullptr;

  const Platform::Image::Ref backdrop =
      countdown.backdrop ? image(*countdown.backdrop, longerSide(canvas)) : nullptr;
  // A backdrop that could not be read counts as none, so a design meant for a background is then
  // drawn transparent.
  const bool transparent = design->isOnBackground() && !backdrop;
  const CountdownDesigns::DesignCountdown running(*design, end, countdown.total, *countdowns.fonts,
                                                  {}, endText, transparent, backdrop);
  // Wide enough for a 16:9 frame of the buffer's height, and never above 1920: a buffer of 800 ×
  // 900 asks for 1600, one of 700 × 300 for 700. The frame is then scaled to the buffer's exact
  // size.
  const int frameWidth = std::min(std::max(width, height * 16 / 9), 1920);
  const auto frame = running.frame(at).image(frameWidth);
  if (!frame) return nullptr;
  return pictureOf(*frame, {0, 0, static_cast<double>(width), static_cast<double>(height)}, width,
                   height);
}

Platform::PixelBuffer::Ref GraphicsDrawer::drawWords(const GraphicContent::Words& words,
                                                     double scale, int width, int height) const {
  const Platform::FontFace::Ref& face = words_ ? words_ : InterfaceFonts::bold();
  // The lower limit is 24 × scale, or the starting size where that is smaller. At scale 2, words
  // of size 80 start at 160 and may shrink to 48, while words of size 16 start at 32 and are cut
  // short without shrinking. The width leaves 2% free at either side.
  const LineFitting fitting{std::max(words.size * scale, 1.0),
                            std::min(24 * scale, words.size * scale), 0.96 * width};
  // Never null, as `LineFitting::line` gives a line for any input, so it is used below without a
  // check.
  const auto line = fitting.line(words.text, face);
  const Platform::Color colour{component(words.red), component(words.green), component(words.blue),
                               1};
  return Pictures::drawn(width, height, nullptr, [&](Platform::DrawContext& context) {
    const Upward up{static_cast<double>(height)};
    // The shadow falls 3 × scale below the line.
    context.beginShadowLayer({0, 0, static_cast<double>(width), static_cast<double>(height)},
                             12 * scale, {0, 0, 0, 0.6}, {0, 3 * scale});
    context.drawText(*line,
                     up.point({width / 2.0 - line->width() / 2, height / 2.0 - inkMiddle(*line)}),
                     colour);
    context.endShadowLayer();
  });
}

}  // namespace InputKit
