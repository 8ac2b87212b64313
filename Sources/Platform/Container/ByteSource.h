#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "Platform/Base/Failure.h"

namespace Platform {

// Bytes that can be read at any offset: a file on disk, or bytes in memory for tests and fuzzing.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // How many bytes there are.
  virtual std::uint64_t length() const = 0;
  // Reads up to `into.size()` bytes from the offset; gives how many were read, fewer at the end
  // and 0 beyond it or when reading fails.
  virtual std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// Bytes held by the caller, who keeps them alive while the source is used.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t length() const override { return bytes_.size(); }
  std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// A regular file opened for reading; its length is taken once, when it is opened.
class FileBytes final : public ByteSource {
 public:
  static Expected<FileBytes> open(const std::filesystem::path& path);

  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) = delete;
  ~FileBytes() override;

  std::uint64_t length() const override { return length_; }
  std::size_t read(std::uint64_t offset, std::span<std::uint8_t> into) override;

 private:
  FileBytes(int descriptor, std::uint64_t length) : descriptor_(descriptor), length_(length) {}

  int descriptor_;
  std::uint64_t length_;
};

}  // namespace Platform
