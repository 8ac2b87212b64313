#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/RTMPBytes.h"

namespace OutputKit {

// One RTMP message: its type id, message stream, absolute timestamp in milliseconds and body.
struct RTMPMessage {
  // The message types this system knows; the raw value is the type id on the wire.
  enum class Kind : std::uint8_t {
    setChunkSize = 1,
    abort = 2,
    acknowledgement = 3,
    userControl = 4,
    windowSize = 5,
    peerBandwidth = 6,
    audio = 8,
    video = 9,
    data = 18,
    command = 20,
  };

  // Payloads are at most this long: the length has 24 bits on the wire.
  static constexpr std::size_t largestPayload = 0xFFFFFF;

  std::uint8_t type = 0;
  std::uint32_t stream = 0;
  std::uint32_t timestamp = 0;
  Bytes payload;

  RTMPMessage() = default;
  RTMPMessage(std::uint8_t type_, std::uint32_t stream_, std::uint32_t timestamp_, Bytes payload_)
      : type(type_), stream(stream_), timestamp(timestamp_), payload(std::move(payload_)) {}
  RTMPMessage(Kind kind, std::uint32_t stream_, std::uint32_t timestamp_, Bytes payload_)
      : RTMPMessage(static_cast<std::uint8_t>(kind), stream_, timestamp_, std::move(payload_)) {}

  // A command on the message stream, timestamp 0: the values' AMF0 encoding one after another.
  static RTMPMessage command(std::span<const AMF0> values, std::uint32_t stream = 0);

  // A protocol control message on message stream 0, timestamp 0: the value in 4 bytes,
  // big-endian, and for `peerBandwidth` the limit type 2 (dynamic) after it.
  static RTMPMessage control(Kind kind, std::uint32_t value);

  // The kind of `type`; nothing for a type id this system does not know.
  std::optional<Kind> kind() const;

  // The chunk stream the message travels on: 2 for control and unknown types, 3 for commands
  // and data of the connection, 5 for those of another message stream, 4 audio, 6 video.
  std::uint8_t chunkStream() const;

  // The bytes that put the message on the wire in chunks of at most `size` (1 or more) payload
  // bytes, each message with a whole format 0 header, built in one buffer reserved up front.
  // The payload must be at most `largestPayload` bytes (the program stops otherwise).
  Bytes chunks(std::size_t size) const;

  friend bool operator==(const RTMPMessage&, const RTMPMessage&) = default;
};

}  // namespace OutputKit
