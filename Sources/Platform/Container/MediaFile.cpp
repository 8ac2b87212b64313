#include "Platform/Container/MediaFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

namespace Platform {

namespace {

std::error_code avError(int code) {
  return std::error_code(code < 0 ? -code : code, std::generic_category());
}

}  // namespace

void MediaFile::Close::operator()(AVFormatContext* context) const {
  avformat_close_input(&context);
}

MediaFile::~MediaFile() = default;

Expected<MediaFile> MediaFile::open(const std::filesystem::path& path) {
  // The readers report what goes wrong as values; libav's own lines about damaged files would
  // only reach the terminal.
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
  }();
  (void)quiet;
  const std::string name = path.string();
  struct stat facts {};
  if (::stat(name.c_str(), &facts) != 0) {
    return failed(std::error_code(errno, std::generic_category()), name + " cannot be read.");
  }
  if (!S_ISREG(facts.st_mode)) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  name + " is not a media file.");
  }
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* opened = nullptr;
  const std::string address = "file:" + name;
  int status = avformat_open_input(&opened, address.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (status < 0) return failed(avError(status), name + " is not a media file.");
  MediaFile file(opened);
  status = avformat_find_stream_info(opened, nullptr);
  if (status < 0) return failed(avError(status), name + " has no streams that can be read.");
  return file;
}

double MediaFile::startSeconds() const {
  const std::int64_t start = context_->start_time;
  return start == AV_NOPTS_VALUE ? 0 : static_cast<double>(start) / AV_TIME_BASE;
}

}  // namespace Platform
