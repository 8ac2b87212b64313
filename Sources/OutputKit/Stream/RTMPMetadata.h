#pragma once

#include "OutputKit/Stream/RTMPBytes.h"
#include "OutputKit/Stream/RTMPDescription.h"

namespace OutputKit {

// The payload of the "@setDataFrame" data message that announces the stream: "@setDataFrame",
// "onMetaData" and an ECMA array of the picture, the codecs, their rates and the encoder.
Bytes metadataPayload(const RTMPDescription& description);

}  // namespace OutputKit
