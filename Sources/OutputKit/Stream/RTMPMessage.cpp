/*
 * Builds RTMP messages and cuts them into chunks for the wire. A message's type decides its chunk
 * stream, which in turn goes into the header byte of each chunk.
 */
#include "OutputKit/Stream/RTMPMessage.h"

#include "Platform/Base/Precondition.h"

namespace OutputKit {

namespace {

// The largest 24-bit value doubles as a marker that the real timestamp follows in four bytes, so a
// timestamp equal to it must be extended too.
constexpr std::uint32_t extendedTimestamp = 0xFFFFFF;

}  // namespace

RTMPMessage RTMPMessage::command(std::span<const AMF0> values, std::uint32_t stream) {
  return RTMPMessage(Kind::command, stream, 0, AMF0::encode(values));
}

RTMPMessage RTMPMessage::control(Kind kind, std::uint32_t value) {
  Bytes payload;
  appendBigEndian32(payload, value);
  if (kind == Kind::peerBandwidth) payload.push_back(2);
  return RTMPMessage(kind, 0, 0, std::move(payload));
}

std::optional<RTMPMessage::Kind> RTMPMessage::kind() const {
  switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 18:
    case 20:
      return static_cast<Kind>(type);
    default:
      return std::nullopt;
  }
}

std::uint8_t RTMPMessage::chunkStream() const {
  // An unknown type is treated as setChunkSize and so lands in the default branch, on chunk stream
  // 2.
  switch (kind().value_or(Kind::setChunkSize)) {
    case Kind::data:
    case Kind::command:
      return stream == 0 ? 3 : 5;
    case Kind::audio:
      return 4;
    case Kind::video:
      return 6;
    default:
      return 2;
  }
}

Bytes RTMPMessage::chunks(std::size_t size) const {
  TESSARY_PRECONDITION(size >= 1, "chunks carry at least one byte");
  TESSARY_PRECONDITION(payload.size() <= largestPayload, "a message's length fits in 24 bits");
  const std::uint8_t id = chunkStream();
  const bool extended = timestamp >= extendedTimestamp;
  Bytes bytes;
  // Five bytes cover a continuation's header byte and extended timestamp, 16 the first header with
  // its own. For 300 bytes in chunks of 128 this reserves 300 + 2 * 5 + 16 = 326, enough without
  // reallocating.
  bytes.reserve(payload.size() + payload.size() / size * 5 + 16);
  bytes.push_back(id);
  appendBigEndian24(bytes, extended ? extendedTimestamp : timestamp);
  appendBigEndian24(bytes, static_cast<std::uint32_t>(payload.size()));
  bytes.push_back(type);
  // Unlike the other header numbers, the message stream id goes out least significant byte first.
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.push_back(static_cast<std::uint8_t>(stream >> shift));
  }
  if (extended) appendBigEndian32(bytes, timestamp);
  // An empty payload skips the loop and leaves a header alone.
  for (std::size_t at = 0; at < payload.size(); at += size) {
    if (at > 0) {
      // The top two bits set mark a format 3 chunk, which reuses the first chunk's header fields.
      bytes.push_back(static_cast<std::uint8_t>(0xC0 | id));
      if (extended) appendBigEndian32(bytes, timestamp);
    }
    const std::size_t piece = std::min(size, payload.size() - at);
    bytes.insert(bytes.end(), payload.begin() + static_cast<std::ptrdiff_t>(at),
                 payload.begin() + static_cast<std::ptrdiff_t>(at + piece));
  }
  return bytes;
}

}  // namespace OutputKit
