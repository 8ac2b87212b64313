/*
 * Runs as a child process that draws one PDF page and writes the picture's raw bytes to standard
 * output. `arguments` builds the words on the caller's side and `run` reads them back by position,
 * so the order and the two layout words must change in both together. `run` checks the words,
 * limits its own address space, reads the file, draws by one of the two layouts and turns failure
 * at any step into an exit code.
 */
#include "Platform/Pdf/PdfPageProgram.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/Path.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Pdf/PdfDocument.h"

namespace Platform::PdfPageProgram {

namespace {

constexpr std::string_view onWhiteWord = "on-white";
constexpr std::string_view screenWord = "screen";

// The whole text must be a number: "12" passes, while "12x" and an empty text give none. "-3"
// passes too, so signs are left to the caller.
std::optional<int> whole(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool writeAllOut(std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take fewer bytes than offered, as on a pipe, so what went is dropped from the
    // front and the rest is offered again.
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Lowers this process's address-space limit to what the program lets itself take; a limit
// already as low stays.
bool limitOwnAddressSpace() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= addressSpaceBytes) return true;
  limit.rlim_cur = addressSpaceBytes;
  // The soft limit was above this value, so the hard one is too, and lowering both needs no
  // privilege.
  limit.rlim_max = addressSpaceBytes;
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}
#endif

// The page scaled to the picture's width, clipped to the page, over white.
std::optional<std::string> onWhite(const PdfDocument& document, int index, int width,
                                   int height) {
  const auto size = document.pageSize(index);
  if (!size || !(size->width > 0) || !std::isfinite(size->width)) return std::nullopt;
  auto context = DrawContext::make(width, height);
  if (!context) return std::nullopt;
  Path whole;
  whole.addRect({0, 0, static_cast<double>(width), static_cast<double>(height)});
  context->fill(whole, {1, 1, 1, 1});
  // The scale comes from the width alone: a page 612 points wide in a picture of 1224 pixels is
  // drawn at 2. A page too tall for the picture is cut at the bottom, and a shorter one leaves
  // white there.
  document.drawPage(index, width / size->width, *context);
  const auto picture = context->finishImage();
  if (!picture) return std::nullopt;
  std::string rows;
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  rows.reserve(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows are copied singly because the image's own may be padded at the end, while the output
    // has exactly 4 × width bytes a row.
    rows.append(reinterpret_cast<const char*>((*picture)->data()) +
                    static_cast<std::size_t>(y) * (*picture)->bytesPerRow(),
                rowBytes);
  }
  return rows;
}

}  // namespace

std::vector<std::string> arguments(const std::filesystem::path& file, int index, int width,
                                   int height, Layout layout) {
  return {file.string(), std::to_string(index), std::to_string(width), std::to_string(height),
          std::string(layout == Layout::onWhite ? onWhiteWord : screenWord)};
}

int run(int argumentCount, const char* const* argumentValues) {
  // The program's own name and the five words from `arguments`.
  if (argumentCount != 6) return 2;
  const auto index = whole(argumentValues[2]);
  const auto width = whole(argumentValues[3]);
  const auto height = whole(argumentValues[4]);
  const std::string_view layout = argumentValues[5];
  if (!index || !width || !height || *width < 1 || *height < 1 ||
      (layout != onWhiteWord && layout != screenWord)) {
    return 2;
  }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  if (!limitOwnAddressSpace()) return 1;
#endif
  const auto bytes = readWholeFile(argumentValues[1]);
  if (!bytes) return 1;
  const auto document = PdfDocument::fromData(*bytes);
  if (!document) return 1;
  const auto picture = layout == onWhiteWord
                           ? onWhite(**document, *index, *width, *height)
                           : (*document)->screenPicture(*index, *width, *height);
  return picture && writeAllOut(*picture) ? 0 : 1;
}

}  // namespace Platform::PdfPageProgram
