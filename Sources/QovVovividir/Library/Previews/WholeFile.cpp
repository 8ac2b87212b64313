/*
 * Reads a file's first 8 bytes to tell PNG from JPEG, then compares its last bytes with that
 * format's end marker. False comes only from a recognised file whose tail was read and lacks the
 * marker.
 */
#include "QovVovividir/Library/Previews/WholeFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace QovVovividir {

namespace {

constexpr std::string_view pngSignature("\x89PNG\r\n\x1a\n", 8);
// The length is given because the text starts with zero bytes, at which a plain C string would
// end.
constexpr std::string_view pngEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
constexpr std::string_view jpegStart("\xff\xd8", 2);
constexpr std::string_view jpegEnd("\xff\xd9", 2);
// How far from the end a JPEG's end marker is looked for, past zero padding.
constexpr std::streamoff jpegTail = 512;

}  // namespace

bool reachesItsEnd(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::array<char, 8> head{};
  if (!input.read(head.data(), head.size())) return true;
  const std::string_view start(head.data(), head.size());
  const bool png = start == pngSignature;
  const bool jpeg = start.starts_with(jpegStart);
  if (!png && !jpeg) return true;

  input.seekg(0, std::ios::end);
  const std::streamoff size = input.tellg();
  // A JPEG of 300 bytes is searched whole: the tail is 300 and the seek goes to 0, where 512 would
  // put it before the start.
  const std::streamoff tail = std::min(size, png ? std::streamoff(pngEnd.size()) : jpegTail);
  std::array<char, jpegTail> bytes{};
  input.seekg(size - tail);
  if (!input.read(bytes.data(), tail)) return true;
  std::string_view end(bytes.data(), static_cast<std::size_t>(tail));
  if (png) return end == pngEnd;
  while (!end.empty() && end.back() == '\0') end.remove_suffix(1);
  return end.ends_with(jpegEnd);
}

}  // namespace QovVovividir
