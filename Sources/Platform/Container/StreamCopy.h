#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <vector>

#include "Platform/Base/Failure.h"

struct AVFormatContext;
struct AVIOInterruptCB;
struct AVPacket;
struct AVRational;

namespace Platform {

// The failure of a copy its stop token stopped.
tl::unexpected<Failure> copyCancelled();

// Makes every read and write of `source` give up as soon as `stop` asks, also while it waits;
// the token must outlive the file.
void interruptWhenStopped(AVFormatContext* source, const std::stop_token& stop);

// The writing side of a copy of a media file's streams into a new MPEG-4 file, without
// re-encoding: the source's picture and sound streams that MPEG-4 can carry, each packet held
// until the next of its stream so that one the source gives without a duration (a fragment's
// last sample, say) lasts until the next. Synchronous: never on the main queue or a real-time
// thread.
class Mp4StreamCopy {
 public:
  // Chooses the streams to copy; nothing is written yet. Fails only when memory runs out.
  static Expected<Mp4StreamCopy> prepare(const AVFormatContext* source);

  Mp4StreamCopy(Mp4StreamCopy&&) noexcept;
  Mp4StreamCopy& operator=(Mp4StreamCopy&&) noexcept;
  ~Mp4StreamCopy();

  // The output stream a source stream is copied into, -1 when it is left out.
  int outputOf(int sourceStream) const;
  std::size_t streamCount() const;

  // Creates or replaces the destination and writes its header; `movflags` (may be null) are the
  // MPEG-4 muxer's flags, such as "+faststart". `interrupt` also stops the writes. A libav
  // status: negative on failure.
  int begin(const std::filesystem::path& to, const AVIOInterruptCB& interrupt,
            const char* movflags);
  // Writes a packet of the source stream whose time base is `from` into the output stream
  // `into`; the packet is emptied. A libav status.
  int write(AVPacket* packet, AVRational from, int into);
  // Writes the held packet of the output stream `into`, lasting until `nextDts` in the source's
  // time base `from`; nothing more is written to that stream.
  int endStream(int into, std::int64_t nextDts, AVRational from);
  // Ends every stream still open and writes the file's index.
  int finish();
  // The bytes written to the destination so far.
  std::int64_t bytesWritten() const;

 private:
  struct State;
  explicit Mp4StreamCopy(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace Platform
