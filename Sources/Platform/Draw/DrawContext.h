#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Draw/Color.h"
#include "Platform/Draw/Geometry.h"
#include "Platform/Draw/Gradient.h"
#include "Platform/Draw/Image.h"
#include "Platform/Draw/Path.h"
#include "Platform/Draw/StrokeStyle.h"
#include "Platform/Draw/TextLine.h"
#include "Platform/Media/PixelBuffer.h"

struct _cairo;

namespace Platform {

// A picture being drawn: premultiplied 'BGRA' pixels in sRGB, at first fully transparent, with a
// current transform from user units to pixels (the identity at first; y points down). Fills use
// the non-zero winding rule. One context belongs to one thread at a time.
class DrawContext {
 public:
  enum class Blend { normal, copy };

  // A context of the given size in pixels; nothing when no picture of that size can be made.
  static std::unique_ptr<DrawContext> make(int width, int height);
  // A context that draws straight into the rows of a 'BGRA' buffer, which it holds until it is
  // gone; it starts from whatever pixels the buffer has. The drawing is in the buffer once the
  // context is gone (`finishImage` is not for such a context). Nothing for another format.
  static std::unique_ptr<DrawContext> over(PixelBuffer::Ref buffer);

  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

  // Transform and the rest of the drawing state, saved and restored in pairs.
  void saveState();
  void restoreState();
  void translate(double x, double y);
  void scale(double sx, double sy);

  void fill(const Path& path, const Color& color);
  // Paints the gradient inside the path; an empty path draws nothing.
  void fill(const Path& path, const Gradient& gradient);
  void stroke(const Path& path, const StrokeStyle& style, const Color& color);
  // Paints the gradient over the area the stroke covers.
  void stroke(const Path& path, const StrokeStyle& style, const Gradient& gradient);
  // The box round the area the stroke covers, in user units.
  Rect strokeBounds(const Path& path, const StrokeStyle& style);

  // Draws the picture stretched over `into`; `highQuality` asks for the finer filter.
  void drawImage(const Image& image, const Rect& into, Blend blend, bool highQuality);

  // Draws a line of text with the start of its baseline at `origin`.
  void drawText(const TextLine& line, Point origin, const Color& color);

  // Drawing between these two calls goes into a layer of its own, clipped to `bounds` (user
  // units). When the layer ends, its shape casts a shadow of `color` blurred by `blurPixels` and
  // moved by `offsetPixels` (both pixels, not user units; y down), and the layer is laid over
  // its shadow. Layers nest.
  void beginShadowLayer(const Rect& bounds, double blurPixels, const Color& color,
                        Point offsetPixels = {});
  void endShadowLayer();

  // For the platform's other drawing layers (PDF pages): the Cairo context drawn into now.
  _cairo* native() const { return current(); }

  // The finished picture; the context cannot be used afterwards. Fails when the drawing went
  // wrong on the way (Cairo then stops drawing into the context or one of its shadow layers:
  // a transform that cannot be inverted, say, or memory running out).
  Expected<Image::Ref> finishImage();

 private:
  struct ShadowLayer {
    _cairo* context;
    int x;
    int y;
    double blurPixels;
    Color color;
    Point offset;
  };

  DrawContext(_cairo* context, int width, int height);
  _cairo* current() const;

  _cairo* context_;
  int width_;
  int height_;
  std::vector<ShadowLayer> layers_;
  std::optional<Failure> failure_;  // the first shadow layer that went wrong
  PixelBuffer::Ref target_;         // the buffer drawn into, for a context over one
};

}  // namespace Platform
