/*
 * Turns a PDF held in memory into numbered picture files, stopping at the first page that fails.
 * Document and drawing failures all become the one `SlideError::unreadable`, while a write error
 * is returned as the file system gave it.
 */
#include "BrevaneLibrary/SlideDrawing.h"

#include <cstdio>
#include <string>

#include "Platform/Files/WriteWholeFile.h"
#include "Platform/Pdf/ConfinedPdf.h"

namespace BrevaneLibrary {

namespace {

class SlideErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "slides"; }
  std::string message(int) const override { return "The slides could not be drawn."; }
};

tl::unexpected<Platform::Failure> unreadable() {
  return Platform::failed(make_error_code(SlideError::unreadable),
                          "The slides could not be drawn.");
}

}  // namespace

const std::error_category& slideErrorCategory() {
  static const SlideErrorCategory category;
  return category;
}

Platform::Expected<void> drawSlides(std::string_view pdf, int pages,
                                    const std::filesystem::path& folder,
                                    Platform::FileSystem& files) {
  // Refused before the PDF is opened, so a document of zero pages cannot match a promise of zero.
  if (pages < 1) return unreadable();
  const auto document = Platform::ConfinedPdf::fromData(pdf);
  if (!document || (*document)->pageCount() != pages) return unreadable();
  for (int page = 1; page <= pages; ++page) {
    // Pages count from 0 here but from 1 in the file name, so index 0 becomes slide-001.png.
    const auto picture = (*document)->screenPicture(page - 1, slideWidth, slideHeight);
    if (!picture) return unreadable();
    char name[32];
    std::snprintf(name, sizeof name, "slide-%03d.png", page);
    const Platform::Expected<void> written =
        Platform::writeWholeFile(files, folder / name, *picture);
    // Pictures of earlier pages stay in `folder`; nothing here removes them.
    if (!written) return written;
  }
  return {};
}

}  // namespace BrevaneLibrary
