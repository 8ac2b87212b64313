/*
 * Describes media by path or by borrowed bytes, and opens either as a `ByteSource`, so that
 * readers need not tell them apart.
 */
#include "Platform/Container/MediaSource.h"

namespace Platform {

MediaSource MediaSource::inMemory(std::span<const std::uint8_t> bytes) {
  MediaSource source;
  source.bytes_ = bytes;
  // The flag decides, not the span: empty bytes still count as memory.
  source.inMemory_ = true;
  return source;
}

std::string MediaSource::name() const {
  return inMemory_ ? std::string("The media") : path_.filename().string();
}

Expected<std::unique_ptr<ByteSource>> MediaSource::byteSource() const {
  if (inMemory_) return std::make_unique<MemoryBytes>(bytes_);
  auto file = FileBytes::open(path_);
  if (!file) return failed(file.error());
  return std::make_unique<FileBytes>(std::move(*file));
}

}  // namespace Platform
