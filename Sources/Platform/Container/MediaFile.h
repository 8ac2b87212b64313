#pragma once

#include <filesystem>
#include <memory>

#include "Platform/Base/Failure.h"

struct AVFormatContext;

namespace Platform {

// A media file opened by libavformat with its streams found: only a regular local file, through
// the file protocol alone, so that nothing the file names can make the reader open a pipe, a
// device or a network address. Synchronous and possibly slow: never on the main queue or a
// real-time thread.
class MediaFile {
 public:
  static Expected<MediaFile> open(const std::filesystem::path& path);

  MediaFile(MediaFile&&) noexcept = default;
  MediaFile& operator=(MediaFile&&) noexcept = default;
  ~MediaFile();

  AVFormatContext* context() const { return context_.get(); }
  // Seconds of the file's own start time, which media times are counted from (0 when none).
  double startSeconds() const;

 private:
  struct Close {
    void operator()(AVFormatContext* context) const;
  };
  explicit MediaFile(AVFormatContext* context) : context_(context) {}

  std::unique_ptr<AVFormatContext, Close> context_;
};

}  // namespace Platform
