#pragma once

#include "OutputKit/Encoder/EncoderLoad.h"

namespace StreamEngine::Headroom {

// Whether one test encoder of the check kept up as a stream's encoder must: it reports a
// hardware encoder, or it turned pictures into packets with the stream's own software encoder
// (the check's drops, frame times and heat then tell whether that encoder can carry the size).
// A test encoder whose encoder could not be made, or that was never fed a picture, did not.
bool encoderKeptUp(const OutputKit::EncoderLoad::Counts& counts);

}  // namespace StreamEngine::Headroom
