/*
 * Draws one picture of a countdown in one or two passes. At full width the layers below the first
 * time-dependent one come as a finished picture from the shared base, and the remaining layers are
 * drawn over it. Any other width, or a base without a picture, draws everything in one pass.
 */
#include "CountdownDesigns/CountdownFrame.h"

#include <algorithm>

#include "CountdownDesigns/Renderer.h"
#include "Platform/Draw/DrawContext.h"

namespace CountdownDesigns {

CountdownFrame::CountdownFrame(CountdownDesign design, std::int64_t remaining, double progress,
                               std::map<std::string, std::string> words, bool transparent,
                               Platform::Image::Ref backdrop, CountdownFonts fonts,
                               std::shared_ptr<CountdownBase> base)
    : design_(std::move(design)),
      remaining_(remaining),
      progress_(progress),
      words_(std::move(words)),
      transparent_(transparent),
      backdrop_(std::move(backdrop)),
      fonts_(std::move(fonts)),
      base_(std::move(base)) {}

Platform::Image::Ref CountdownFrame::image(int width) const {
  const auto& layers = design_.layers;
  // Without a time-dependent layer this equals layers.size(), and the second pass only copies the
  // kept picture. Unchanging layers above a changing one belong to the second pass, to stay on top
  // of it.
  const auto firstDynamic = static_cast<std::size_t>(
      std::find_if(layers.begin(), layers.end(),
                   [](const Layer& layer) { return layer.isTimeDependent(); }) -
      layers.begin());
  if (width == fullWidth) {
    const Platform::Image::Ref kept =
        base_->picture([&] { return draw(0, firstDynamic, nullptr, fullWidth); });
    if (kept) return draw(firstDynamic, layers.size(), kept.get(), width);
  }
  return draw(0, layers.size(), nullptr, width);
}

Platform::Image::Ref CountdownFrame::draw(std::size_t first, std::size_t last,
                                          const Platform::Image* under, int width) const {
  // The 64-bit type keeps width x 9 from overflowing. Width 1920 gives 1080; width 1 gives 0 and
  // so no picture.
  const std::int64_t height = static_cast<std::int64_t>(width) * 9 / 16;
  if (width <= 0 || height <= 0) return nullptr;
  auto context = Platform::DrawContext::make(width, static_cast<int>(height));
  if (!context) return nullptr;
  // This comes before the scaling because the rectangle is in pixels, not design units.
  if (under != nullptr) {
    context->drawImage(*under, {0, 0, static_cast<double>(width), static_cast<double>(height)},
                       Platform::DrawContext::Blend::copy, false);
  }
  const double scale = width / Renderer::designWidth;
  context->scale(scale, scale);
  Renderer renderer(*context, fonts_, remaining_, progress_, words_, scale);
  // A picture underneath already includes the background, if there is one.
  if (under == nullptr && !transparent_) {
    Platform::Path whole;
    whole.addRect({0, 0, Renderer::designWidth, Renderer::designHeight});
    renderer.fill(whole, design_.background);
  }
  for (std::size_t index = first; index < last; ++index) {
    renderer.draw(design_.layers[index], backdrop_.get(), transparent_);
  }
  // A drawing that went wrong gives no picture rather than a part of one.
  return context->finishImage().value_or(nullptr);
}

}  // namespace CountdownDesigns
