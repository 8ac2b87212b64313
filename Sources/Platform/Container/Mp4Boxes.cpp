/*
 * Steps through a file's top-level boxes by their stated sizes, and uses that walk to measure how
 * much of a cut-off file is whole.
 */
#include "Platform/Container/Mp4Boxes.h"

#include <array>

#include "Platform/Container/BigEndian.h"

namespace Platform {

std::uint64_t walkBoxes(ByteSource& source, const std::function<bool(const Box&)>& visit) {
  const std::uint64_t length = source.length();
  std::uint64_t offset = 0;
  // `offset` never passes `length`, so the subtraction cannot wrap.
  while (length - offset >= 8) {
    std::array<std::uint8_t, 16> header{};
    const std::size_t got = source.read(offset, header);
    if (got < 8) break;
    Box box{readBigEndian32(header.data() + 4), offset, readBigEndian32(header.data()), 8};
    if (box.size == 1) {
      if (got < 16) break;
      box.size = readBigEndian64(header.data() + 8);
      box.headerSize = 16;
    } else if (box.size == 0) {
      box.size = length - offset;
    }
    // Compared with what is left rather than by adding, which a huge 64-bit size could overflow.
    if (box.size < box.headerSize || box.size > length - offset) break;
    if (!visit(box)) break;
    offset += box.size;
  }
  return offset;
}

WholeBoxes wholeBoxes(ByteSource& source) {
  WholeBoxes result;
  std::optional<std::uint64_t> danglingFragment;  // the start of a moof not yet followed
  const std::uint64_t end = walkBoxes(source, [&](const Box& box) {
    if (box.type == boxType("moov")) result.hasMovie = true;
    // Any whole box after a moof clears it. A moof at 1000 with its mdat cut off stays set, so the
    // length becomes 1000.
    danglingFragment = box.type == boxType("moof") ? std::optional(box.offset) : std::nullopt;
    return true;
  });
  result.length = danglingFragment.value_or(end);
  return result;
}

}  // namespace Platform
