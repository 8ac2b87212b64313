#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Container/ByteSource.h"

namespace Platform {

// Where the bytes of a media file are read from: a local file named by its path, or bytes in
// memory (what a fuzz target feeds the readers), which the caller keeps alive while anything
// opened from them is in use.
class MediaSource {
 public:
  // A path stands for its file wherever a source is asked for.
  MediaSource(std::filesystem::path path) : path_(std::move(path)) {}  // NOLINT: implicit
  static MediaSource inMemory(std::span<const std::uint8_t> bytes);

  bool isInMemory() const { return inMemory_; }
  const std::filesystem::path& path() const { return path_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }
  // How sentences about the source name it: the file's name, or "The media" for bytes.
  std::string name() const;

  // The bytes for reading at any offset; only a regular file is opened.
  Expected<std::unique_ptr<ByteSource>> byteSource() const;

 private:
  MediaSource() = default;

  std::filesystem::path path_;
  std::span<const std::uint8_t> bytes_;
  bool inMemory_ = false;
};

}  // namespace Platform
