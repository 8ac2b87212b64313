#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace OutputKit {

// One H.264 access unit as a stream sample: each NAL unit behind a 4-byte big-endian length
// instead of a start code, with the access unit delimiter and the parameter sets taken out
// (the sets travel in the decoder configuration record instead).
struct AccessUnit {
  std::vector<std::uint8_t> sample;
  // The sequence and picture parameter sets found, as views into the bytes converted.
  std::vector<std::span<const std::uint8_t>> sequenceSets;
  std::vector<std::span<const std::uint8_t>> pictureSets;

  // The access unit in Annex B form, as libx264 makes it: NAL units behind 3- or 4-byte start
  // codes. Bytes before the first start code and zero bytes trailing a NAL unit are not part of
  // any NAL unit. The result's views point into `annexB`.
  static AccessUnit fromAnnexB(std::span<const std::uint8_t> annexB);
};

}  // namespace OutputKit
