#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Media/ColourTags.h"

namespace Platform {

// A Y'CbCr picture laid out as a camera or a decoder hands it over: three arrays of samples,
// each with its own start, bytes from one row to the next and bytes from one sample to the next
// within a row (1 in a plane; 2 for the luma and 4 for the chroma of packed 4:2:2 such as YUYV;
// 2 for the interleaved chroma of NV12; 0, with 0 bytes a row, for the one constant chroma
// sample of a grey picture). Each chroma sample stands for `chromaColumns` × `chromaRows` pixels
// (1 or 2 each); with 2, a picture of odd width or height has a last chroma sample for its last
// pixel alone. The arrays are the holder's, and hold every sample the sizes call for.
struct YCbCrPlanes {
  struct Samples {
    const std::uint8_t* data = nullptr;
    std::size_t bytesPerRow = 0;
    int step = 1;
  };

  Samples luma;
  Samples cb;
  Samples cr;
  std::int64_t width = 0;
  std::int64_t height = 0;
  int chromaColumns = 2;
  int chromaRows = 2;
  YCbCrMatrix matrix = YCbCrMatrix::bt709;  // by its H.273 code; an unknown code reads as BT.601
  bool fullRange = false;
};

}  // namespace Platform
