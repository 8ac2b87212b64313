#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Platform/Log/Logger.h"
#include "Platform/RealTime/RealTimeCourier.h"

namespace Platform {

// The log lines a real-time thread has to write, written by a thread of their own: the
// real-time thread only fills a slot with a note (which sentence, a few numbers, what the
// sentence names) and wakes the writer, so it neither formats, redacts, allocates nor waits
// for the log. The writer turns each note into its line. A note that finds the queue full is
// dropped and counted.
template <class Note>
class LineQueue {
 public:
  // Writes one note's line to the logger; runs on the writer's thread.
  using Write = std::function<void(const Note& note, const Logger& log)>;

  LineQueue(std::string thread, Logger log, std::size_t capacity, Write write)
      : log_(std::move(log)),
        write_(std::move(write)),
        writer_(std::move(thread), capacity, [this](Note& note) { write_(note, log_); }) {}
  // Writes every line still queued before it returns.
  ~LineQueue() = default;
  LineQueue(const LineQueue&) = delete;
  LineQueue& operator=(const LineQueue&) = delete;

  // One thread at a time; false when the note was dropped.
  template <class N>
  bool say(N&& note) {
    return writer_.send(std::forward<N>(note));
  }

  std::int64_t dropped() const noexcept { return writer_.dropped(); }

 private:
  const Logger log_;
  const Write write_;
  RealTimeCourier<Note> writer_;  // last: gone first, writing what is left
};

}  // namespace Platform
