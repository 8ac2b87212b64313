#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The helper program that draws one page of a PDF from outside in a process of its own, so
// that a page whose drawing would take gigabytes or minutes costs only that process (see
// `ConfinedPdf`). Both sides of its arguments and output are here.
namespace PdfPageProgram {

// Its file name in the app's private library folder.
inline constexpr std::string_view name = "tessary-pdf-page";

// The most address space the program lets itself take, whoever starts it and with whatever
// limit: it lowers its own before it reads the file. Under the address and thread sanitizers
// no limit on address space bounds it: their shadow memory takes terabytes of it before the
// program begins, and their allocators keep small blocks in space reserved then. The address
// sanitizer's build keeps to as much resident memory instead (its program's sanitizer
// options); the thread sanitizer's is bounded only by the time its caller gives it.
inline constexpr std::uint64_t addressSpaceBytes = std::uint64_t{1} << 30;

enum class Layout {
  onWhite,  // the page scaled to fill the picture, on white: 'BGRA' rows, 4 × width a row
  screen    // `PdfDocument::screenPicture`: PNG bytes
};

// The arguments that ask for page `index` (from 0) of the PDF file as a `width` × `height`
// picture laid out so.
std::vector<std::string> arguments(const std::filesystem::path& file, int index, int width,
                                   int height, Layout layout);

// The program's body: reads the arguments, draws the page and writes the picture to standard
// output. Exits 0 when it did, 1 for a page that cannot be drawn or a limit it could not set,
// 2 for arguments it does not understand.
int run(int argumentCount, const char* const* argumentValues);

}  // namespace PdfPageProgram

}  // namespace Platform
