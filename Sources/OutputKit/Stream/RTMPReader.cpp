#include "OutputKit/Stream/RTMPReader.h"

#include <algorithm>
#include <array>

namespace OutputKit {

namespace {

constexpr std::array<std::size_t, 4> headerLength = {11, 7, 3, 0};
constexpr std::uint32_t extendedTimestamp = 0xFFFFFF;

std::uint32_t bigEndian24(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 16 | bytes[at + 1] << 8 | bytes[at + 2];
}

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | bigEndian24(bytes, at + 1);
}

}  // namespace

std::vector<RTMPMessage> RTMPReader::read(std::span<const std::uint8_t> bytes) {
  received_ += bytes.size();
  std::vector<RTMPMessage> messages;
  if (broken_) return messages;
  // With nothing kept from before, the chunks are read where they are, and only the part of
  // a chunk still waiting for its other bytes is kept.
  const bool kept = !buffer_.empty();
  if (kept) buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  const std::span<const std::uint8_t> all = kept ? std::span<const std::uint8_t>(buffer_) : bytes;
  std::size_t at = 0;
  while (!broken_ && takeChunk(all, at, messages) == Step::taken) {
  }
  if (broken_) {
    buffer_.clear();
    buffer_.shrink_to_fit();
  } else if (kept) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    buffer_.assign(all.begin() + static_cast<std::ptrdiff_t>(at), all.end());
  }
  return messages;
}

RTMPReader::Step RTMPReader::takeChunk(std::span<const std::uint8_t> bytes, std::size_t& at,
                                       std::vector<RTMPMessage>& messages) {
  std::size_t p = at;
  const auto has = [&](std::size_t count) { return bytes.size() - p >= count; };
  if (!has(1)) return Step::waiting;
  const std::uint8_t first = bytes[p++];
  const std::size_t format = first >> 6;
  std::uint32_t id = first & 0x3F;
  if (id == 0) {
    if (!has(1)) return Step::waiting;
    id = bytes[p] + 64u;
    p += 1;
  } else if (id == 1) {
    if (!has(2)) return Step::waiting;
    id = bytes[p] + 64u + 256u * bytes[p + 1];
    p += 2;
  }
  const auto known = streams_.find(id);
  if (known == streams_.end() && streams_.size() >= mostChunkStreams) {
    broken_ = true;
    return Step::stop;
  }
  // The header fields are worked out on a copy and stored back only once the whole chunk is
  // there; the assembled part stays where it is.
  Header header = known != streams_.end() ? known->second.header : Header{};
  const std::size_t assembled = known != streams_.end() ? known->second.partial.size() : 0;

  if (!has(headerLength[format])) return Step::waiting;
  std::uint32_t value = 0;
  if (format <= 2) {
    value = bigEndian24(bytes, p);
    if (format <= 1) {
      header.length = bigEndian24(bytes, p + 3);
      header.type = bytes[p + 6];
    }
    if (format == 0) {
      header.stream = bytes[p + 7] | bytes[p + 8] << 8 | bytes[p + 9] << 16 |
                      static_cast<std::uint32_t>(bytes[p + 10]) << 24;
    }
    p += headerLength[format];
    header.extended = value == extendedTimestamp;
    if (header.extended) {
      if (!has(4)) return Step::waiting;
      value = bigEndian32(bytes, p);
      p += 4;
    }
  } else if (header.extended) {
    if (!has(4)) return Step::waiting;
    p += 4;
  }
  if (assembled > 0) {
    // A new length below what is already assembled cannot describe the same message.
    if (header.length < assembled) {
      broken_ = true;
      return Step::stop;
    }
  } else if (format == 0) {
    header.timestamp = value;
    header.delta = 0;
  } else if (format <= 2) {
    header.delta = value;
    header.timestamp += value;
  } else {
    header.timestamp += header.delta;
  }

  const std::size_t piece = std::min(header.length - assembled, chunkSize_);
  if (!has(piece)) return Step::waiting;
  if (assembled_ + piece > largestAssembly && assembled + piece < header.length) {
    broken_ = true;
    return Step::stop;
  }

  Stream& state = known != streams_.end() ? known->second : streams_[id];
  state.header = header;
  if (assembled == 0 && piece < header.length) {
    // Room for as much of the message as has arrived, not for the length its header claims:
    // a peer's few bytes never make the reader set aside megabytes. What arrives later grows
    // the room as it comes.
    state.partial.reserve(std::min(header.length, bytes.size() - p));
  }
  state.partial.insert(state.partial.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p),
                       bytes.begin() + static_cast<std::ptrdiff_t>(p + piece));
  p += piece;
  at = p;
  if (state.partial.size() < header.length) {
    assembled_ += piece;
    return Step::taken;
  }
  assembled_ -= assembled;
  messages.emplace_back(header.type, header.stream, header.timestamp, std::move(state.partial));
  state.partial = Bytes();
  apply(messages.back());
  return Step::taken;
}

// A Set Chunk Size changes the reader before its next chunk: the value's top bit is cleared,
// and 0 cannot be read by.
void RTMPReader::apply(const RTMPMessage& message) {
  if (message.type != static_cast<std::uint8_t>(RTMPMessage::Kind::setChunkSize) ||
      message.payload.size() < 4) {
    return;
  }
  const std::uint32_t size = bigEndian32(message.payload, 0) & 0x7FFFFFFF;
  if (size == 0) {
    broken_ = true;
  } else {
    chunkSize_ = size;
  }
}

}  // namespace OutputKit
