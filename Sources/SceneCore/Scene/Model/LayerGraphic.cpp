// The graphic that a drawn layer shows.

#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/GraphicTiming.h"
#include "SceneCore/Scene/Model/Layer.h"

namespace SceneCore {

namespace {

using StreamBase::Graphic;
using StreamBase::GraphicContent;
using StreamBase::PixelSize;

constexpr double designWidth = 1920;
constexpr double designHeight = 1080;
constexpr PixelSize fullDesign{designWidth, designHeight};
// The width and height that GraphicContents::designedPlace gives lower thirds and messages; the
// two must change together.
constexpr PixelSize nameStrip{960, 160};

// A layer whose size follows its place is designed at its box on the design canvas, the
// distance between its rounded edges.
PixelSize designedSizeOf(const Box& box) {
  const StreamBase::PixelRect pixels = box.pixels(StreamBase::CanvasSize::hd);
  return {pixels.width, pixels.height};
}

// Joins heading and line with a line break. An empty line gives the heading alone, so no blank
// second row is added.
std::string messageText(const Message& message) {
  if (message.line.empty()) return message.heading;
  return message.heading + "\n" + message.line;
}

// Looks up the scene's graphic of that kind and pairs it with the size it is designed at. A layer
// may name a kind the scene has no graphic for, so each case tests for presence before it
// dereferences the optional.
std::optional<Graphic> graphicOfKind(GraphicKind kind, const GraphicContents& contents,
                                     const GraphicTiming& timing) {
  switch (kind) {
    case GraphicKind::lowerThird: {
      if (!contents.lowerThird) return std::nullopt;
      const LowerThird& lowerThird = *contents.lowerThird;
      return Graphic(
          GraphicContent::LowerThird{lowerThird.name, lowerThird.title, lowerThird.design},
          nameStrip);
    }
    case GraphicKind::message: {
      if (!contents.message) return std::nullopt;
      return Graphic(
          GraphicContent::Message{messageText(*contents.message), contents.message->design},
          nameStrip);
    }
    case GraphicKind::countdown: {
      // The contents alone are not enough: the end time comes from the live timing, and without it
      // nothing is drawn.
      if (!contents.countdown || !timing.countdownEnd) return std::nullopt;
      const Countdown& countdown = *contents.countdown;
      // A countdown with a design fills the whole canvas; without one it takes the same 700 x 300
      // that designedPlace uses.
      return Graphic(GraphicContent::Countdown{*timing.countdownEnd, timing.countdownTotal,
                                               countdown.design, countdown.backdrop},
                     countdown.design ? fullDesign : PixelSize{700, 300});
    }
    case GraphicKind::seriesBar: {
      if (!contents.seriesBar) return std::nullopt;
      const SeriesBar& bar = *contents.seriesBar;
      // The region serves twice: scaled to pixels as the design size, so 0.5 of the width is 960,
      // and passed on unscaled as fractions.
      return Graphic(GraphicContent::Picture{bar.file},
                     {bar.region.width * designWidth, bar.region.height * designHeight},
                     bar.region);
    }
    case GraphicKind::sermonSlides: {
      if (!contents.sermonSlides) return std::nullopt;
      const auto& files = contents.sermonSlides->files;
      // With three files, pages 0 to 2 give a picture, while -1 and 3 give none. The sign is
      // tested before the cast because a negative page would turn into a huge unsigned number.
      if (timing.sermonPage < 0 || static_cast<std::uint64_t>(timing.sermonPage) >= files.size()) {
        return std::nullopt;
      }
      return Graphic(GraphicContent::Picture{files[static_cast<std::size_t>(timing.sermonPage)]},
                     fullDesign);
    }
  }
  return std::nullopt;
}

}  // namespace

// Tries each content that can be drawn as a graphic in turn. Only a graphic layer uses the scene's
// contents; slideshows, words and images carry their own payload, and of these only the slideshow
// needs the timing.
std::optional<Graphic> Layer::graphic(const GraphicContents& contents,
                                      const GraphicTiming& timing) const {
  if (const auto* graphic = content.as<LayerContent::GraphicCase>()) {
    return graphicOfKind(graphic->kind, contents, timing);
  }
  if (const auto* slides = content.as<LayerContent::SlideshowCase>()) {
    const Slideshow& show = slides->show;
    // The start time lets the slideshow be placed in time, and the size follows the layer's box,
    // so resizing the layer changes the design size.
    return Graphic(GraphicContent::Slideshow{show.pictures.elements(), show.seconds, show.fades,
                                             timing.slideshowStart},
                   designedSizeOf(box));
  }
  if (const auto* text = content.as<LayerContent::WordsCase>()) {
    const Words& words = text->words;
    return Graphic(
        GraphicContent::Words{words.text, words.red, words.green, words.blue, words.size},
        designedSizeOf(box));
  }
  if (const auto* image = content.as<LayerContent::ImageCase>()) {
    const ImageFile& file = image->image;
    // Sized by the file's own pixels, not by the box. The casts are required, since braces refuse
    // to narrow a 64-bit integer to a double.
    return Graphic(GraphicContent::Picture{file.file},
                   {static_cast<double>(file.width), static_cast<double>(file.height)});
  }
  return std::nullopt;
}

}  // namespace SceneCore
