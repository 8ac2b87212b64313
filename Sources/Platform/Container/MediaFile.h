#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "Platform/Base/Failure.h"
#include "Platform/Container/MediaSource.h"

struct AVFormatContext;

namespace Platform {

// A media file opened by libavformat with its streams found: only a regular local file, through
// the file protocol alone, so that nothing the file names can make the reader open a pipe, a
// device or a network address; or bytes in memory, from which nothing else is opened at all.
// Synchronous and possibly slow: never on the main queue or a real-time thread.
class MediaFile {
 public:
  static Expected<MediaFile> open(const MediaSource& source);

  MediaFile(MediaFile&&) noexcept = default;
  MediaFile& operator=(MediaFile&& other) noexcept;
  ~MediaFile();

  AVFormatContext* context() const { return context_.get(); }
  // Seconds of the file's own start time, which media times are counted from (0 when none).
  double startSeconds() const;
  // The same in nanoseconds; 0 also for a start past what they can hold.
  std::int64_t startNanoseconds() const;

 private:
  struct Close {
    void operator()(AVFormatContext* context) const;
  };
  struct MemoryInput;
  struct FreeMemoryInput {
    void operator()(MemoryInput* input) const;
  };
  explicit MediaFile(AVFormatContext* context) : context_(context) {}

  static Expected<MediaFile> openFile(const std::filesystem::path& path);
  static Expected<MediaFile> openMemory(std::span<const std::uint8_t> bytes);
  static Expected<MediaFile> withStreams(MediaFile file, const std::string& name);

  // Declared first so that it outlives the context reading through it.
  std::unique_ptr<MemoryInput, FreeMemoryInput> memory_;
  std::unique_ptr<AVFormatContext, Close> context_;
};

}  // namespace Platform
