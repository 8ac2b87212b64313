/*
 * Builds the stream's announcement as three AMF0 values, the two names and then the array of
 * properties, and encodes them in that order into one payload. Sizes and bit rates come from the
 * description, while the frame rate comes from a fixed cadence.
 */
#include "OutputKit/Stream/RTMPMetadata.h"

#include <array>

#include "OutputKit/Stream/AMF0.h"
#include "StreamBase/FrameCadence.h"

namespace OutputKit {

Bytes metadataPayload(const RTMPDescription& description) {
  const StreamBase::FrameCadence cadence = StreamBase::FrameCadence::fps30;
  // AMF0 numbers are doubles, so integers are converted here. Bit rates are divided by 1000 as
  // doubles: 2,500,500 is written as 2500.5.
  const auto number = [](auto value) { return AMF0::number(static_cast<double>(value)); };
  const std::array values = {
      AMF0::string("@setDataFrame"),
      AMF0::string("onMetaData"),
      AMF0::array({
          {"width", number(description.width)},
          {"height", number(description.height)},
          {"framerate", number(static_cast<double>(cadence.frames) / cadence.per)},
          {"videocodecid", number(7)},
          {"videodatarate", number(static_cast<double>(description.videoBitRate) / 1000)},
          {"audiocodecid", number(10)},
          {"audiodatarate", number(static_cast<double>(description.audioBitRate) / 1000)},
          {"audiosamplerate", number(48000)},
          {"audiosamplesize", number(16)},
          {"stereo", AMF0::boolean(true)},
          {"encoder", AMF0::string("Tessary")},
      }),
  };
  return AMF0::encode(values);
}

}  // namespace OutputKit
