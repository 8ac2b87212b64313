#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Failure.h"

struct _PopplerDocument;

namespace Platform {

class DrawContext;

// A PDF document read from its bytes, its pages drawn on demand. One document belongs to one
// thread at a time. Once the program is exiting, no document is read and none has pages.
class PdfDocument {
 public:
  // Why a document cannot be had.
  enum class Problem {
    tooLarge,   // more bytes than `largestFile`
    encrypted,  // locked by a password that was not given
    unreadable  // not a PDF, or damaged beyond reading
  };

  // The most bytes a document is read from.
  static constexpr std::size_t largestFile = 512u << 20;

  // A page's size in points (1/72 inch) as it shows, its rotation applied: width and height
  // exchanged for a page turned by 90 or 270 degrees.
  struct PageSize {
    double width = 0;
    double height = 0;
  };

  // The document in the bytes, or why not; the bytes are copied.
  static tl::expected<std::unique_ptr<PdfDocument>, Problem> fromData(std::string_view bytes);

  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  int pageCount() const;
  // The size of page `index` (from 0); none for an index outside the document.
  std::optional<PageSize> pageSize(int index) const;
  // Draws page `index` with its top-left corner at the context's origin, `scale` pixels a
  // point, clipped to the page; nothing for an index outside the document.
  void drawPage(int index, double scale, DrawContext& context) const;
  // Page `index` as a full-screen picture of `width` × `height` pixels, in PNG bytes (8-bit
  // RGB, no alpha): the page turned as its rotation says and centred on black. A page whose
  // shape is within 1 % of the picture's fills it edge to edge, the excess cut; any other is
  // shown whole between black bars. None for an index outside the document, a page without
  // area, or a picture that could not be made.
  std::optional<std::string> screenPicture(int index, int width, int height) const;

 private:
  explicit PdfDocument(_PopplerDocument* document) : document_(document) {}

  _PopplerDocument* document_;
};

}  // namespace Platform
