#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "OutputKit/Stream/RTMPMessage.h"

namespace OutputKit {

// The incoming side of one RTMP connection: takes the peer's bytes as they arrive, however they
// are split, and gives back the messages they complete. It reads every header format and basic
// header form, applies the peer's Set Chunk Size itself, and stays within fixed bounds whatever
// the peer sends: input it cannot accept sets `broken()`, which stays set.
class RTMPReader {
 public:
  // At most this many bytes of partly assembled messages, over all chunk streams together.
  static constexpr std::size_t largestAssembly = 16 * 1024 * 1024;
  // At most this many chunk streams are remembered.
  static constexpr std::size_t mostChunkStreams = 64;

  // The messages the new bytes complete, in the order their last chunks arrived. Once broken,
  // bytes are only counted.
  std::vector<RTMPMessage> read(std::span<const std::uint8_t> bytes);

  bool broken() const { return broken_; }
  // Every byte ever handed to `read`.
  std::uint64_t received() const { return received_; }

 private:
  // What the last header of one chunk stream said.
  struct Header {
    std::uint32_t timestamp = 0;
    std::uint32_t delta = 0;
    std::size_t length = 0;
    std::uint8_t type = 0;
    std::uint32_t stream = 0;
    bool extended = false;
  };
  // What is remembered of one chunk stream between its chunks.
  struct Stream {
    Header header;
    Bytes partial;
  };
  enum class Step { taken, waiting, stop };

  Step takeChunk(std::span<const std::uint8_t> bytes, std::size_t& at,
                 std::vector<RTMPMessage>& messages);
  void apply(const RTMPMessage& message);

  Bytes buffer_;
  std::map<std::uint32_t, Stream> streams_;
  std::size_t chunkSize_ = 128;
  std::size_t assembled_ = 0;  // bytes in every `partial`
  bool broken_ = false;
  std::uint64_t received_ = 0;
};

}  // namespace OutputKit
