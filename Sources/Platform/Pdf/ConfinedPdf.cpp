/*
 * Draws PDF pages by running a helper program on a private copy of the bytes and taking its output
 * as pixels or a PNG. `fromData` opens the document in this process first, then writes the copy,
 * whose folder lives as long as the object. Both picture methods go through `drawn` and differ in
 * the layout and the output limit they pass.
 */
#include "Platform/Pdf/ConfinedPdf.h"

#include <cairo.h>

#include <cstring>
#include <system_error>

#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/WriteWholeFile.h"
#include "Platform/Pdf/PdfPageProgram.h"
#include "Platform/Process/PrivateLibraryFolder.h"
#include "Platform/Process/ProcessFolders.h"
#include "Platform/Process/ProcessRun.h"

namespace Platform {

namespace {

constexpr std::string_view copyName = "document.pdf";
// Making and clearing folders must use the same prefix, or leftovers would not be found.
constexpr std::string_view copyFolderPrefix = "tessary-pdf-";

tl::unexpected<Failure> notDrawn() {
  return failed(std::make_error_code(std::errc::invalid_argument), "The page cannot be drawn.");
}

// A folder only this user can enter, named after this process, with the bytes in it.
std::optional<std::filesystem::path> privateCopy(std::string_view bytes) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return std::nullopt;
  const auto folder = makeProcessFolder(base, copyFolderPrefix);
  if (!folder) return std::nullopt;
  if (!writeWholeFile(PosixFileSystem::shared(), *folder / copyName, bytes)) {
    // No document owns the folder yet, so it is removed here.
    std::filesystem::remove_all(*folder, error);
    return std::nullopt;
  }
  return folder;
}

std::optional<std::uint64_t> addressSpaceLimit() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return std::nullopt;
#else
  return ConfinedPdf::addressSpaceBytes;
#endif
}

}  // namespace

tl::expected<std::unique_ptr<ConfinedPdf>, PdfDocument::Problem> ConfinedPdf::fromData(
    std::string_view bytes) {
  auto document = PdfDocument::fromData(bytes);
  if (!document) return tl::unexpected(document.error());
  auto folder = privateCopy(bytes);
  if (!folder) return tl::unexpected(PdfDocument::Problem::unreadable);
  return std::unique_ptr<ConfinedPdf>(new ConfinedPdf(std::move(*document), std::move(*folder)));
}

void ConfinedPdf::removeLeftovers() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (!error) removeGoneProcessFolders(base, copyFolderPrefix);
}

ConfinedPdf::~ConfinedPdf() {
  std::error_code error;
  // The overload with an error code reports a failed removal without throwing a filesystem error
  // out of the destructor.
  std::filesystem::remove_all(folder_, error);
}

Expected<std::string> ConfinedPdf::drawn(int index, int width, int height,
                                         PdfPageProgram::Layout layout, std::size_t bytes) const {
  const auto library = privateLibraryFolder();
  if (index < 0 || index >= pageCount() || width < 1 || height < 1 || !library) {
    return notDrawn();
  }
  const auto run = runProcess(
      {.executable = (*library / PdfPageProgram::name).string(),
       .arguments = PdfPageProgram::arguments(folder_ / copyName, index, width, height,
                                              layout),
       .timeoutSeconds = timeoutSeconds,
       .outputLimit = bytes,
       .addressSpaceBytes = addressSpaceLimit()});
  // A run that could not be carried out keeps its own error; a helper that ran but did not succeed
  // gives the general refusal.
  if (!run) return failed(run.error());
  if (!run->end.succeeded()) return notDrawn();
  return std::move(run->output);
}

Expected<Image::Ref> ConfinedPdf::pageOnWhite(int index, int width, int height) const {
  // Four bytes a pixel: a 200 × 100 page needs 800 bytes a row and 80,000 in all. For a size below
  // 1 the product means nothing, but `drawn` refuses before using it.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);
  const auto rows =
      drawn(index, width, height, PdfPageProgram::Layout::onWhite, bytes);
  if (!rows) return failed(rows.error());
  // The copy below reads exactly this many bytes, so a short output would be read past its end.
  if (rows->size() != bytes) return notDrawn();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return notDrawn();
  }
  // Cairo needs a flush before its pixels are touched directly and a dirty mark afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(surface);
  std::uint8_t* target = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  // Copied row by row because cairo chooses the stride, which may exceed the tightly packed rows
  // of the helper.
  for (int y = 0; y < height; ++y) {
    std::memcpy(target + static_cast<std::size_t>(y) * stride,
                rows->data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
  }
  cairo_surface_mark_dirty(surface);
  return Image::adopt(surface);
}

// For a 100 × 50 picture the limit is (100 × 3 + 1) × 50 × 2 + 65,536 = 95,636 bytes. It is only
// an upper bound: the length of a PNG is not known beforehand, so it is not compared as in
// `pageOnWhite`.
Expected<std::string> ConfinedPdf::screenPicture(int index, int width, int height) const {
  // A PNG is no larger than its pixels stored plainly, with a little for its chunks and rows.
  const std::size_t most =
      (static_cast<std::size_t>(width) * 3 + 1) * static_cast<std::size_t>(height) * 2 + 65536;
  return drawn(index, width, height, PdfPageProgram::Layout::screen, most);
}

}  // namespace Platform
