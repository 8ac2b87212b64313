#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace OutputKit {

// The H.264 decoder configuration record ("avcC", AVCDecoderConfigurationRecord of
// ISO/IEC 14496-15) for NAL units with 4-byte lengths, built from the parameter sets of a key
// frame. High profiles get their chroma format and bit depths, read from the first sequence
// parameter set. Nothing when there is no sequence or no picture parameter set, when there are
// more sets than the record can count, when a set is longer than 65,535 bytes, or when the
// first sequence parameter set cannot be read.
std::optional<std::vector<std::uint8_t>> avcConfiguration(
    std::span<const std::span<const std::uint8_t>> sequenceSets,
    std::span<const std::span<const std::uint8_t>> pictureSets);

}  // namespace OutputKit
