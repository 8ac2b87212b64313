#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "CountdownDesigns/CountdownFonts.h"
#include "CountdownDesigns/Fill.h"
#include "CountdownDesigns/Layer.h"
#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/Image.h"
#include "Platform/Draw/Path.h"

namespace CountdownDesigns {

// Draws the layers of one countdown picture into a context whose user space is the design
// space: 1920 units wide, y pointing down, origin at the top left. Made for one picture.
//
// A number a layer's kind needs but that the layer lacks counts as 0, and a missing fill or
// colour draws nothing; an `items` entry of fewer than three numbers and a gradient point of
// fewer than two are skipped.
class Renderer {
 public:
  // The width of the design space, and its height.
  static constexpr double designWidth = 1920;
  static constexpr double designHeight = 1080;

  Renderer(Platform::DrawContext& context, const CountdownFonts& fonts, std::int64_t remaining,
           double progress, const std::map<std::string, std::string>& words, double scale);

  // Draws one layer. `picture` is the countdown's backdrop picture (may be null); `transparent`
  // whether the countdown stands over other pictures.
  void draw(const Layer& layer, const Platform::Image* picture, bool transparent);

  // Fills a path with a design fill.
  void fill(const Platform::Path& path, const Fill& fill);

 private:
  void backdrop(const Platform::Image* picture);
  Platform::Path roundedRect(const Layer& layer) const;
  void rect(const Layer& layer);
  void circles(const Layer& layer);
  void stars(const Layer& layer);
  void ring(const Layer& layer);
  void grid(const Layer& layer);
  void rays(const Layer& layer);
  void notchedTile(const Layer& layer);
  void flipTile(const Layer& layer);
  void orbits(const Layer& layer);
  void text(const Layer& layer);
  void number(const Layer& layer);
  void stroke(const Platform::Path& path, const Platform::StrokeStyle& style, const Fill& fill);

  Platform::DrawContext& context_;
  const CountdownFonts& fonts_;
  std::int64_t remaining_;
  double progress_;
  const std::map<std::string, std::string>& words_;
  double scale_;
};

}  // namespace CountdownDesigns
