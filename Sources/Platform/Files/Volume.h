#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Platform::Volume {

// Facts about the volume (the mounted file system) that holds a path. Each call asks the file
// system afresh; none fails, what cannot be read is absent. Any thread.

// The path itself when it is a folder that exists, otherwise the nearest of its parents that
// is one ("/" at worst). A relative path counts from the working folder.
std::filesystem::path nearestFolder(const std::filesystem::path& path);

// Bytes an ordinary process may still write: the free blocks not kept for the superuser, times
// the block size.
std::optional<std::int64_t> availableBytes(const std::filesystem::path& path);

// The device number of the volume, equal for two paths exactly when they lie on one volume.
std::optional<std::uint64_t> device(const std::filesystem::path& path);

// The longest file name in bytes.
std::optional<std::int64_t> nameLimit(const std::filesystem::path& path);

// How many bits a file size may have there: 33 on FAT (files up to 4 GiB - 1), 64 on every
// file system with 64-bit sizes; -1 when unknown. The C library's answer is used only for file
// systems this does not know, as it answers 32 for those and for tmpfs.
int fileSizeBits(const std::filesystem::path& path);

}  // namespace Platform::Volume
