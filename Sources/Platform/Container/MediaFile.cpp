#include "Platform/Container/MediaFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

#include "Platform/Codec/CodecError.h"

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

MediaFile& MediaFile::operator=(MediaFile&& other) noexcept {
  // The context goes before the memory it reads from.
  context_ = std::move(other.context_);
  memory_ = std::move(other.memory_);
  return *this;
}

// Bytes in memory read through libavformat's own input context.
struct MediaFile::MemoryInput {
  std::span<const std::uint8_t> bytes;
  std::int64_t position = 0;
  AVIOContext* io = nullptr;

  static int read(void* opaque, std::uint8_t* into, int size) {
    auto* input = static_cast<MemoryInput*>(opaque);
    const auto left = static_cast<std::int64_t>(input->bytes.size()) - input->position;
    if (left <= 0) return AVERROR_EOF;
    const auto count = static_cast<int>(std::min<std::int64_t>(size, left));
    std::memcpy(into, input->bytes.data() + input->position, static_cast<std::size_t>(count));
    input->position += count;
    return count;
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* input = static_cast<MemoryInput*>(opaque);
    const auto length = static_cast<std::int64_t>(input->bytes.size());
    if ((whence & AVSEEK_SIZE) != 0) return length;
    std::int64_t from = 0;
    if ((whence & 3) == SEEK_CUR) from = input->position;
    if ((whence & 3) == SEEK_END) from = length;
    // Compared before adding, so that no offset the bytes make up can overflow.
    if (offset < -from || offset > length - from) return AVERROR(EINVAL);
    input->position = from + offset;
    return input->position;
  }
};

void MediaFile::FreeMemoryInput::operator()(MemoryInput* input) const {
  if (input->io != nullptr) av_freep(&input->io->buffer);
  avio_context_free(&input->io);
  delete input;
}

namespace {

// libavformat sizes some tables from the counts a file states, before it reads what they count,
// and fills them: a fragment's run stating 80 million samples in its few header bytes took
// 2.5 GB of a 5 KB file. No block that libav needs for a file the readers accept comes near
// this bound (the largest, a plane of a decoded 8192 × 8192 picture of 16-bit samples, is
// 128 MiB), so a larger one is refused and the file reads as damaged.
constexpr std::size_t largestLibavBlock = std::size_t{256} << 20;

// Every libav block is held to the bound above from the first file opened, for the process.
void boundLibavBlocks() {
  static const bool bounded = [] {
    av_max_alloc(largestLibavBlock);
    return true;
  }();
  (void)bounded;
}

}  // namespace

Expected<MediaFile> MediaFile::open(const MediaSource& source) {
  // The readers report what goes wrong as values; libav's own lines about damaged files would
  // only reach the terminal.
  quietLibavLog();
  boundLibavBlocks();
  return source.isInMemory() ? openMemory(source.bytes()) : openFile(source.path());
}

Expected<MediaFile> MediaFile::openFile(const std::filesystem::path& path) {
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
  return withStreams(MediaFile(opened), name);
}

Expected<MediaFile> MediaFile::openMemory(std::span<const std::uint8_t> bytes) {
  constexpr int bufferSize = 32768;
  const auto noMemory = [] {
    return failed(std::make_error_code(std::errc::not_enough_memory),
                  "There is no memory to read the media.");
  };
  std::unique_ptr<MemoryInput, FreeMemoryInput> input(new MemoryInput{bytes});
  auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
  if (buffer == nullptr) return noMemory();
  input->io = avio_alloc_context(buffer, bufferSize, 0, input.get(), &MemoryInput::read, nullptr,
                                 &MemoryInput::seek);
  if (input->io == nullptr) {
    av_free(buffer);
    return noMemory();
  }
  AVFormatContext* opened = avformat_alloc_context();
  if (opened == nullptr) return noMemory();
  opened->pb = input->io;
  opened->flags |= AVFMT_FLAG_CUSTOM_IO;
  // Nothing the bytes name is opened, also by readers nested in this one (for a list of files)
  // with contexts of their own, which take over the protocols allowed: none is called "none".
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  // On failure libavformat frees the context it was given, though not the custom input.
  const int status = avformat_open_input(&opened, nullptr, nullptr, &options);
  av_dict_free(&options);
  if (status < 0) return failed(avError(status), "The media is not a media file.");
  MediaFile file(opened);
  file.memory_ = std::move(input);
  return withStreams(std::move(file), "The media");
}

Expected<MediaFile> MediaFile::withStreams(MediaFile file, const std::string& name) {
  const int status = avformat_find_stream_info(file.context(), nullptr);
  if (status < 0) return failed(avError(status), name + " has no streams that can be read.");
  return file;
}

double MediaFile::startSeconds() const {
  const std::int64_t start = context_->start_time;
  return start == AV_NOPTS_VALUE ? 0 : static_cast<double>(start) / AV_TIME_BASE;
}

std::int64_t MediaFile::startNanoseconds() const {
  const std::int64_t start = context_->start_time;
  static_assert(AV_TIME_BASE == 1'000'000);
  std::int64_t nanoseconds = 0;
  if (start == AV_NOPTS_VALUE || __builtin_mul_overflow(start, 1000, &nanoseconds)) return 0;
  return nanoseconds;
}

}  // namespace Platform
