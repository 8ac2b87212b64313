#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Base/Failure.h"
#include "Platform/Draw/Image.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfPageProgram.h"

namespace Platform {

// A PDF from outside whose pages are drawn each in a helper program of its own
// (`PdfPageProgram`, found in the app's private library folder), limited in address space and
// in time: a page whose drawing would take more, as a hostile page can (operators nested a
// million deep), kills only that process and is refused like any page that cannot be drawn.
// Its bytes are kept in a private temporary folder for the helper to read, named after this
// process (`makeProcessFolder`), which goes with the document. The pages are counted and
// measured here. One document belongs to one thread at a time; its drawing blocks that thread.
class ConfinedPdf {
 public:
  // The most a page's drawing may take, set on the helper as it starts (and by the helper on
  // itself). Under the address and thread sanitizers no address space is limited: their helper
  // reserves terabytes of shadow memory at its start (see `PdfPageProgram::addressSpaceBytes`).
  static constexpr std::uint64_t addressSpaceBytes = PdfPageProgram::addressSpaceBytes;
  static constexpr double timeoutSeconds = 5;

  // The document in the bytes, or why not; `unreadable` as well when its private copy cannot
  // be written.
  static tl::expected<std::unique_ptr<ConfinedPdf>, PdfDocument::Problem> fromData(
      std::string_view bytes);

  // Removes the private copies that processes which have gone left in the temporary folder
  // (killed before their documents went); those of running processes stay. Run at the app's
  // start.
  static void removeLeftovers();

  ~ConfinedPdf();
  ConfinedPdf(const ConfinedPdf&) = delete;
  ConfinedPdf& operator=(const ConfinedPdf&) = delete;

  int pageCount() const { return document_->pageCount(); }
  std::optional<PdfDocument::PageSize> pageSize(int index) const {
    return document_->pageSize(index);
  }
  // Page `index` scaled to fill a `width` × `height` picture (of the page's proportions) on
  // white. Fails for a page that cannot be drawn, or that costs more than the limits.
  Expected<Image::Ref> pageOnWhite(int index, int width, int height) const;
  // `PdfDocument::screenPicture`, drawn so; fails as above.
  Expected<std::string> screenPicture(int index, int width, int height) const;

 private:
  ConfinedPdf(std::unique_ptr<PdfDocument> document, std::filesystem::path folder)
      : document_(std::move(document)), folder_(std::move(folder)) {}

  Expected<std::string> drawn(int index, int width, int height, PdfPageProgram::Layout layout,
                              std::size_t bytes) const;

  std::unique_ptr<PdfDocument> document_;
  std::filesystem::path folder_;
};

}  // namespace Platform
