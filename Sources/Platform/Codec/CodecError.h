#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Codec/EncodedPacket.h"

struct AVCodecContext;
struct AVPacket;

namespace Platform {

// A libav error number as an error code: libav's codes are negated system error numbers or
// tags of its own, kept as their magnitude in the generic category.
std::error_code libavError(int code);

// libav's own description of one of its error numbers.
std::string libavWords(int code);

// The failure of a libav call, with libav's own words after the sentence.
tl::unexpected<Failure> libavFailure(int code, const std::string& sentence);

// Adds every packet the encoder has ready to `out`, using `packet` as libav's buffer; `what`
// names the encoder in a failure.
Expected<void> receivePackets(AVCodecContext* encoder, AVPacket* packet,
                              std::vector<EncodedPacket>& out, const std::string& what);

// Keeps libav's own log lines (encoder statistics, muxer notes) off the terminal: what goes wrong
// is reported as values.
void quietLibavLog();

}  // namespace Platform
