// The readers of recording files that a crash or a damaged disk left behind: the walk over the
// top-level boxes and the picture-track length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Platform/Container/Mp4Boxes.h"
#include "Platform/Container/PictureTrackLength.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::MemoryBytes source(std::span<const std::uint8_t>(data, size));
  const Platform::WholeBoxes boxes = Platform::wholeBoxes(source);
  if (boxes.length > size) std::abort();
  const auto seconds = Platform::pictureTrackSeconds(source);
  if (seconds && !(*seconds >= 0)) std::abort();
  return 0;
}
