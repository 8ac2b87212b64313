#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// One picture format a capture device offers: a pixel format at one size, with the frame rates
// it allows there.
struct CaptureFormat {
  struct Rates {
    double min = 0;  // frames a second
    double max = 0;
    bool operator==(const Rates&) const = default;
  };

  std::uint32_t fourCC = 0;  // as V4L2 keeps it: the first character in the lowest byte
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<Rates> rates;   // each discrete interval a range of one rate, in the device's order
  bool isInterlaced = false;  // the device makes this picture of two fields

  bool operator==(const CaptureFormat&) const = default;
};

}  // namespace Platform
