// The time-dependent words and digits of a countdown picture: text and number layers.
#include <string>
#include <vector>

#include "CountdownDesigns/ColorString.h"
#include "CountdownDesigns/DrawingLimits.h"
#include "CountdownDesigns/NumberText.h"
#include "CountdownDesigns/Renderer.h"
#include "Platform/Draw/TextLine.h"

namespace CountdownDesigns {

namespace {

// How far the shadow of a text reaches, in units, and its blur in pixels at full size.
constexpr double textGlow = 48;
constexpr double defaultWeight = 400;
// The advance of a colon, in cells of a "0".
constexpr double colonAdvance = 0.45;

// The rectangle a text's shadow layer is bounded by: from 1.2 sizes above the baseline to 0.5
// below it, grown by the reach of the glow.
Platform::Rect glowBounds(double start, double baseline, double width, double size) {
  return Platform::Rect{start, baseline - 1.2 * size, width, 1.7 * size}.insetBy(-textGlow,
                                                                                 -textGlow);
}

// A text or number whose position can be drawn.
bool placeable(const Layer& layer) {
  return DrawingLimits::isDrawableLength(layer.x.value_or(0)) &&
         DrawingLimits::isDrawableLength(layer.y.value_or(0));
}

}  // namespace

void Renderer::text(const Layer& layer) {
  std::string shown;
  if (layer.field) {
    const auto found = words_.find(*layer.field);
    if (found != words_.end()) shown = found->second;
  } else {
    shown = shownLabel(layer.literal.value_or(""), remaining_);
  }
  if (layer.caps == true) shown = Platform::uppercased(shown);
  if (shown.empty() || !layer.color) return;

  const Platform::Color color = colorFromString(layer.color->at(remaining_));
  const std::string face = layer.font.value_or("");
  const double weight = layer.weight.value_or(defaultWeight);
  const double size = layer.size.value_or(0);
  const double spacing = layer.spacing.value_or(0);
  if (!DrawingLimits::within(size, DrawingLimits::largestTextSize) ||
      !DrawingLimits::isDrawableLength(spacing) || !placeable(layer)) {
    return;
  }

  auto line = std::make_unique<Platform::TextLine>(fonts_.font(face, weight, size), shown, spacing);
  if (layer.maxWidth && line->width() > *layer.maxWidth) {
    // Shrunk once to the width allowed; the result is used as it comes out.
    const double factor = *layer.maxWidth / line->width();
    line = std::make_unique<Platform::TextLine>(fonts_.font(face, weight, size * factor), shown,
                                                spacing * factor);
  }
  const double width = line->width();
  const double x = layer.x.value_or(0);
  const double baseline = layer.y.value_or(0);
  double start = x - width / 2;
  if (layer.align == "left") start = x;
  if (layer.align == "right") start = x - width;

  if (layer.glow) {
    context_.beginShadowLayer(glowBounds(start, baseline, width, size), textGlow * scale_,
                              colorFromString(layer.glow->at(remaining_)));
  }
  context_.drawText(*line, {start, baseline}, color);
  if (layer.glow) context_.endShadowLayer();
}

void Renderer::number(const Layer& layer) {
  std::string digits = numberText(layer.value.value_or(""), remaining_);
  const double size = layer.numberSize ? layer.numberSize->forLength(digits.size()) : 0;
  if (layer.index) {
    // One character of the text; an index outside it, also a negative one, shows nothing.
    const std::int64_t index = *layer.index;
    digits = index >= 0 && index < static_cast<std::int64_t>(digits.size())
                 ? digits.substr(static_cast<std::size_t>(index), 1)
                 : std::string();
  }
  if (digits.empty() || !layer.color) return;
  if (!DrawingLimits::within(size, DrawingLimits::largestTextSize) ||
      !DrawingLimits::within(layer.baselineFactor.value_or(0), DrawingLimits::largestFactor) ||
      !placeable(layer)) {
    return;
  }

  const Platform::Color color = colorFromString(layer.color->at(remaining_));
  const Platform::Font font =
      fonts_.font(layer.font.value_or(""), layer.weight.value_or(defaultWeight), size);
  const double cell = Platform::TextLine(font, "0").width();

  std::vector<double> advances;
  double total = 0;
  for (char character : digits) {
    advances.push_back(character == ':' ? colonAdvance * cell : cell);
    total += advances.back();
  }
  const double runStart = layer.x.value_or(0) - total / 2;
  const double baseline =
      layer.y.value_or(0) + (layer.baselineFactor ? size * *layer.baselineFactor : 0);

  if (layer.glow) {
    context_.beginShadowLayer(glowBounds(runStart, baseline, total, size), textGlow * scale_,
                              colorFromString(layer.glow->at(remaining_)));
  }
  double cursor = runStart;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Each character is centred in its own cell.
    const Platform::TextLine character(font, std::string(1, digits[i]));
    context_.drawText(character, {cursor + (advances[i] - character.width()) / 2, baseline}, color);
    cursor += advances[i];
  }
  if (layer.glow) context_.endShadowLayer();
}

}  // namespace CountdownDesigns
