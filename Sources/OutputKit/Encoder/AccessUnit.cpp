#include "OutputKit/Encoder/AccessUnit.h"

#include <cstddef>

namespace OutputKit {

namespace {

enum NalType : std::uint8_t {
  sequenceParameterSet = 7,
  pictureParameterSet = 8,
  accessUnitDelimiter = 9,
};

// Where the next 3-byte start code at or after `from` begins; `size` for none.
std::size_t startCode(std::span<const std::uint8_t> bytes, std::size_t from) {
  for (std::size_t i = from; i + 3 <= bytes.size(); ++i) {
    if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) return i;
  }
  return bytes.size();
}

}  // namespace

AccessUnit AccessUnit::fromAnnexB(std::span<const std::uint8_t> annexB) {
  AccessUnit unit;
  unit.sample.reserve(annexB.size() + 64);
  std::size_t code = startCode(annexB, 0);
  while (code < annexB.size()) {
    const std::size_t begin = code + 3;
    code = startCode(annexB, begin);
    // The zero bytes before the next start code (a 4-byte start code's first one, or trailing
    // zero bytes) are no part of the unit: a NAL unit never ends in zero.
    std::size_t end = code;
    while (end > begin && annexB[end - 1] == 0) --end;
    const std::span<const std::uint8_t> nal = annexB.subspan(begin, end - begin);
    if (nal.empty()) continue;
    switch (nal[0] & 0x1F) {
      case sequenceParameterSet:
        unit.sequenceSets.push_back(nal);
        continue;
      case pictureParameterSet:
        unit.pictureSets.push_back(nal);
        continue;
      case accessUnitDelimiter:
        continue;
      default:
        break;
    }
    const auto length = static_cast<std::uint32_t>(nal.size());
    for (int shift = 24; shift >= 0; shift -= 8) {
      unit.sample.push_back(static_cast<std::uint8_t>(length >> shift));
    }
    unit.sample.insert(unit.sample.end(), nal.begin(), nal.end());
  }
  return unit;
}

}  // namespace OutputKit
