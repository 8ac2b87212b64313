/*
 * Builds the avcC record from parameter sets, refusing input the record cannot hold. The counts
 * and lengths are checked first, then the first sequence parameter set is parsed bit by bit for
 * its chroma fields, and only then are bytes written. A parse that runs out of data is noticed
 * once, at its end, because the reader remembers it.
 */
#include "OutputKit/Encoder/AvcConfiguration.h"

#include <cstddef>

namespace OutputKit {

namespace {

// Reads the bits of a NAL unit's payload, skipping emulation prevention bytes (the 3 of
// 0x00 0x00 0x03). Reading past the end sets `exhausted` and gives zero bits.
class PayloadBits {
 public:
  explicit PayloadBits(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool exhausted() const { return exhausted_; }

  // Bits come out highest first. A new byte is loaded only when the previous one is used up, so a
  // payload that ends exactly on its last bit is not exhausted.
  std::uint32_t bit() {
    if (bitInByte_ == 0 && !loadByte()) return 0;
    const std::uint32_t value = (byte_ >> (7 - bitInByte_)) & 1;
    bitInByte_ = (bitInByte_ + 1) % 8;
    return value;
  }

  std::uint32_t bits(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 1) | bit();
    return value;
  }

  // An unsigned Exp-Golomb number; longer codes than 32 bits mark the payload unreadable.
  std::uint32_t unsignedGolomb() {
    // The zeros before the first 1 bit tell how many bits follow it. For 00101 there are two
    // zeros, then the bits 01, giving 4 - 1 + 1 = 4. The cap of 31 keeps the result within 32 bits
    // and ends the loop on a long run of zeros.
    int zeros = 0;
    while (!exhausted_ && bit() == 0) {
      if (++zeros > 31) {
        exhausted_ = true;
        return 0;
      }
    }
    return static_cast<std::uint32_t>((std::uint64_t{1} << zeros) - 1 + bits(zeros));
  }

 private:
  bool loadByte() {
    if (next_ >= bytes_.size()) {
      exhausted_ = true;
      return false;
    }
    // Only a 3 after two zero bytes is skipped: 00 00 03 01 reads as 00 00 01. The zero count
    // starts again after the skip, so the skipped byte separates the runs on either side of it.
    if (zeros_ >= 2 && bytes_[next_] == 3) {
      zeros_ = 0;
      if (++next_ >= bytes_.size()) {
        exhausted_ = true;
        return false;
      }
    }
    byte_ = bytes_[next_++];
    zeros_ = byte_ == 0 ? zeros_ + 1 : 0;
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
  int zeros_ = 0;
  std::uint8_t byte_ = 0;
  int bitInByte_ = 0;
  bool exhausted_ = false;
};

struct ChromaFields {
  std::uint32_t chromaFormat = 1;
  std::uint32_t lumaDepthLess8 = 0;
  std::uint32_t chromaDepthLess8 = 0;
};

// The profiles whose sequence parameter sets carry the chroma format and the bit depths.
bool carriesChromaFields(std::uint8_t profile) {
  switch (profile) {
    case 100:
    case 110:
    case 122:
    case 244:
    case 44:
    case 83:
    case 86:
    case 118:
    case 128:
    case 138:
    case 139:
    case 134:
    case 135:
      return true;
    default:
      return false;
  }
}

// The avcC record adds these fields only for the High profiles.
bool recordsChromaFields(std::uint8_t profile) {
  return profile == 100 || profile == 110 || profile == 122 || profile == 144;
}

// Needs a set that is not empty, as the NAL header byte is cut off first. The fields must be read
// in this order, since each one's position depends on the lengths of those before it. Other
// profiles keep the defaults.
std::optional<ChromaFields> chromaFields(std::span<const std::uint8_t> sequenceSet) {
  PayloadBits bits(sequenceSet.subspan(1));
  const auto profile = static_cast<std::uint8_t>(bits.bits(8));
  bits.bits(16);          // constraint flags and level
  bits.unsignedGolomb();  // seq_parameter_set_id
  ChromaFields fields;
  if (carriesChromaFields(profile)) {
    fields.chromaFormat = bits.unsignedGolomb();
    if (fields.chromaFormat == 3) bits.bit();  // separate_colour_plane_flag
    fields.lumaDepthLess8 = bits.unsignedGolomb();
    fields.chromaDepthLess8 = bits.unsignedGolomb();
  }
  // These limits also keep the values inside the two and three low bits they get in the record.
  if (bits.exhausted() || fields.chromaFormat > 3 || fields.lumaDepthLess8 > 7 ||
      fields.chromaDepthLess8 > 7) {
    return std::nullopt;
  }
  return fields;
}

// The length takes two bytes, high byte first: 300 bytes give 1, 44. The caller has already
// refused sets above 0xFFFF.
void appendSet(std::vector<std::uint8_t>& record, std::span<const std::uint8_t> set) {
  record.push_back(static_cast<std::uint8_t>(set.size() >> 8));
  record.push_back(static_cast<std::uint8_t>(set.size()));
  record.insert(record.end(), set.begin(), set.end());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> avcConfiguration(
    std::span<const std::span<const std::uint8_t>> sequenceSets,
    std::span<const std::span<const std::uint8_t>> pictureSets) {
  // The sequence set count shares its byte with three bits that are set, leaving five bits, so 31
  // at most; the picture set count has a whole byte.
  if (sequenceSets.empty() || pictureSets.empty() || sequenceSets.size() > 31 ||
      pictureSets.size() > 255) {
    return std::nullopt;
  }
  for (const auto& sets : {sequenceSets, pictureSets}) {
    for (const auto& set : sets) {
      if (set.empty() || set.size() > 0xFFFF) return std::nullopt;
    }
  }
  const std::span<const std::uint8_t> first = sequenceSets.front();
  if (first.size() < 4) return std::nullopt;
  const std::optional<ChromaFields> chroma = chromaFields(first);
  if (!chroma) return std::nullopt;

  std::vector<std::uint8_t> record = {1, first[1], first[2], first[3],
                                      0xFC | 3};  // lengths of 4 bytes
  // Two sequence sets give 0xE2.
  record.push_back(static_cast<std::uint8_t>(0xE0 | sequenceSets.size()));
  for (const auto& set : sequenceSets) appendSet(record, set);
  record.push_back(static_cast<std::uint8_t>(pictureSets.size()));
  for (const auto& set : pictureSets) appendSet(record, set);
  if (recordsChromaFields(first[1])) {
    record.push_back(static_cast<std::uint8_t>(0xFC | chroma->chromaFormat));
    record.push_back(static_cast<std::uint8_t>(0xF8 | chroma->lumaDepthLess8));
    record.push_back(static_cast<std::uint8_t>(0xF8 | chroma->chromaDepthLess8));
    record.push_back(0);  // no sequence parameter set extensions
  }
  return record;
}

}  // namespace OutputKit
