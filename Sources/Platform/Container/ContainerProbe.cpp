#include "Platform/Container/ContainerProbe.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace Platform {

namespace {

struct InputCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

std::error_code avError(int code) {
  return std::error_code(code < 0 ? -code : code, std::generic_category());
}

}  // namespace

Expected<ContainerFacts> probeContainer(const std::filesystem::path& path) {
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
  // The file protocol alone: nothing the file names can make the reader open a pipe, a device
  // or a network address.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* opened = nullptr;
  const std::string address = "file:" + name;
  int status = avformat_open_input(&opened, address.c_str(), nullptr, &options);
  av_dict_free(&options);
  if (status < 0) return failed(avError(status), name + " is not a media file.");
  std::unique_ptr<AVFormatContext, InputCloser> context(opened);

  status = avformat_find_stream_info(context.get(), nullptr);
  if (status < 0) return failed(avError(status), name + " has no streams that can be read.");

  ContainerFacts result;
  if (context->duration != AV_NOPTS_VALUE && context->duration >= 0) {
    result.seconds = static_cast<double>(context->duration) / AV_TIME_BASE;
  }
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    if (context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) ++result.soundStreams;
  }
  return result;
}

}  // namespace Platform
