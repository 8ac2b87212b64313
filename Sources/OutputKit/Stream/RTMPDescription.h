#pragma once

#include <cstdint>

namespace OutputKit {

// What a publisher announces of its stream in the metadata it sends once publishing has begun.
struct RTMPDescription {
  std::int64_t width = 0;         // pixels
  std::int64_t height = 0;        // pixels
  std::int64_t videoBitRate = 0;  // bits a second
  std::int64_t audioBitRate = 0;  // bits a second
  bool announces = false;         // whether the metadata is sent at all

  friend bool operator==(const RTMPDescription&, const RTMPDescription&) = default;
};

}  // namespace OutputKit
