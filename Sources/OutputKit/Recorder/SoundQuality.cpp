/*
 * Words a preset from its position, which both indexes the table of meanings and sets the stereo
 * rate: position 1 gives 128 + 64, so "192 kb/s stereo".
 */
#include "OutputKit/Recorder/SoundQuality.h"

namespace OutputKit {

namespace {

constexpr std::array<std::string_view, 3> meanings{"Fine for speech", "Clear speech and music",
                                                   "For music you will edit later"};

}  // namespace

std::string_view SoundQuality::meaning() const { return meanings[position()]; }

std::string SoundQuality::figures() const {
  return std::to_string(128 + 64 * position()) + " kb/s stereo";
}

}  // namespace OutputKit
