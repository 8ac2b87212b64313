#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Capture/Screen/ScreenGrab.h"
#include "Platform/Dispatch/UnfairLock.h"

struct pw_thread_loop;
struct pw_context;
struct pw_core;
struct pw_stream;

namespace Platform {

// The pictures of a screen-cast node of a PipeWire daemon (as the screen-cast portal names it),
// in shared-memory or mappable DMA-BUF buffers of 32-bit blue-green-red pixels. PipeWire's
// thread copies each new picture out of its buffer into one of three buffers of this stream,
// grown only when the picture grows, and hands it over; `grab` takes the newest. A buffer whose
// claims do not fit in its memory is dropped unread. `grab` on one thread at a time.
class PipeWireScreenStream {
 public:
  // Connects over the descriptor (taken over; closed by the stream) to the node and waits up to
  // 5 s for the pictures' format. Fails with std::errc::no_such_device when the node cannot be
  // reached, std::errc::not_supported when no format was agreed.
  static Expected<std::unique_ptr<PipeWireScreenStream>> open(int pipeWire, std::uint32_t node);
  ~PipeWireScreenStream();
  PipeWireScreenStream(const PipeWireScreenStream&) = delete;
  PipeWireScreenStream& operator=(const PipeWireScreenStream&) = delete;

  // The newest picture, valid until the next grab: `changed` when it arrived since the last
  // grab; no pixels before the first. Fails once the stream has ended (the cast was stopped or
  // its output went away).
  Expected<ScreenGrab::Picture> grab();

 private:
  struct Copy {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
  };
  friend struct PipeWireScreenEvents;

  PipeWireScreenStream() = default;
  void take(const void* frame);  // on PipeWire's thread

  pw_thread_loop* loop_ = nullptr;
  pw_context* context_ = nullptr;
  pw_core* core_ = nullptr;
  pw_stream* stream_ = nullptr;
  struct Listeners;
  std::unique_ptr<Listeners> listeners_;

  // PipeWire's thread's own.
  int width_ = 0;
  int height_ = 0;
  bool usable_ = false;  // a format of ours was agreed
  Copy back_;

  UnfairLock lock_;
  Copy ready_;          // behind the lock
  bool fresh_ = false;  // behind the lock

  Copy front_;  // the grabbing thread's own

  std::atomic<bool> ended_{false};
};

}  // namespace Platform
