/*
 * Judges by counts alone: hardware passes outright, otherwise one encoded picture suffices.
 */
#include "StreamEngine/Headroom/TestEncoders.h"

namespace StreamEngine::Headroom {

bool encoderKeptUp(const OutputKit::EncoderLoad::Counts& counts) {
  return counts.usesHardware || counts.encoded > 0;
}

}  // namespace StreamEngine::Headroom
