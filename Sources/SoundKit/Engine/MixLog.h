#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Log/Logger.h"
#include "Platform/RealTime/LineQueue.h"

namespace SoundKit {

struct MixSource;

// The log lines the mix thread has to write, written by the thread "Tessary sound log": the
// mix thread only fills a slot of a lock-free line queue, so it neither formats, allocates nor
// waits for the log. The queue holds 64 lines; a line that finds it full is dropped.
class MixLog {
 public:
  enum class Line {
    recovery,      // the source was more than 100 ms out of step; `first` is the count
    offHostClock,  // the source is followed like a device although it said host clock
    readAheadCut,  // the source is read `second` ms ahead instead of the `first` ms asked
  };

  static constexpr std::int64_t slots = 64;

  explicit MixLog(Platform::Logger logger);
  // Writes every line still queued before it returns.
  ~MixLog() = default;
  MixLog(const MixLog&) = delete;
  MixLog& operator=(const MixLog&) = delete;

  // Mix thread only.
  void say(Line line, const std::shared_ptr<MixSource>& source, std::int64_t first = 0,
           std::int64_t second = 0) noexcept;

 private:
  struct Note {
    Line line = Line::recovery;
    // Keeps the source (and so its name) alive until the line is written; the writer lets go.
    std::shared_ptr<const MixSource> source;
    std::int64_t first = 0;
    std::int64_t second = 0;
  };

  static void write(const Note& note, const Platform::Logger& log);

  Platform::LineQueue<Note> lines_;
};

}  // namespace SoundKit
