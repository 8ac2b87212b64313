#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Media/PixelBuffer.h"

namespace TestSupport {

// A recorder part whose pictures carry their number, for the tests of what plays it: written by
// the recorder's own part writer at 30 pictures a second, each picture split into 12 big blocks
// (4 across, 3 down), white for a bit of its number that is set and black for one that is not,
// which survive H.264 whole. The sound is silent, then a 440 Hz tone at half of full scale.
struct NumberedRecording {
  static constexpr int picturesPerSecond = 30;
  static constexpr int bits = 12;
  static constexpr double toneHertz = 440;
  static constexpr double toneAmplitude = 0.5;

  struct Plan {
    double seconds = 20;
    double toneFrom = 12;  // seconds into the part
    int width = 1280;
    int height = 720;
    std::int64_t videoBitRate = 4'000'000;
    // Fine detail that moves from picture to picture over the blocks (darkening white, lightening
    // black, never so far that a bit reads otherwise), so that the encoder spends its bits and a
    // decoder its time as on a camera's pictures.
    bool moving = false;
    // The writer is let go without finishing once pictures up to this time were given to it,
    // as a recording is left when the app dies: only the fragments written whole remain.
    std::optional<double> cutAfter;
  };

  // Writes the part as planned; empty when it was written, otherwise why not. A finished part is
  // written once for all the processes of a test program and copied (`SharedParts`).
  static std::string write(const std::filesystem::path& part, const Plan& plan);
  // The number a '420v' picture of such a part carries; none when some block is neither clearly
  // white nor clearly black.
  static std::optional<int> numberOf(const Platform::PixelBuffer& picture);
};

}  // namespace TestSupport
