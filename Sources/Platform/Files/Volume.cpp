/*
 * Answers questions about the file system that holds a path: free space, device, longest name and
 * largest file. Apart from `nearestFolder`, the queries pass the path to the system as it stands,
 * so for an item not yet made, `nearestFolder` can first supply an existing folder to ask about.
 */
#include "Platform/Files/Volume.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <system_error>
#include <utility>

namespace Platform::Volume {

namespace {

// File systems whose largest file is known from their type, by their `statfs` magic numbers.
constexpr std::array<std::pair<long, int>, 9> fileSizeBitsByType{{
    {0x4d44, 33},      // msdos and vfat
    {0xEF53, 64},      // ext2, ext3, ext4
    {0x58465342, 64},  // xfs
    {0x9123683E, 64},  // btrfs
    {0x01021994, 64},  // tmpfs
    {0x2011BAB0, 64},  // exfat
    {0x7366746e, 64},  // ntfs3
    {0x5346544e, 64},  // ntfs
    {0xF2F52010, 64},  // f2fs
}};

bool isFolder(const std::filesystem::path& path) {
  struct stat status {};
  // `stat` follows links, so a link to a folder counts as one.
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<struct statfs> fileSystem(const std::filesystem::path& path) {
  struct statfs facts {};
  if (::statfs(path.c_str(), &facts) != 0) return std::nullopt;
  return facts;
}

}  // namespace

// Climbs until a folder exists: with only "/media/usb" there, "/media/usb/new/a.mp4" gives
// "/media/usb". A ".." is resolved in the text alone, without following links.
std::filesystem::path nearestFolder(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(path, error).lexically_normal();
  if (error) return "/";
  if (!folder.has_filename()) folder = folder.parent_path();  // "/a/b/" is the folder "/a/b"
  while (folder.has_relative_path() && !isFolder(folder)) folder = folder.parent_path();
  return folder.has_relative_path() ? folder : folder.root_path();
}

std::optional<std::int64_t> availableBytes(const std::filesystem::path& path) {
  struct statvfs facts {};
  if (::statvfs(path.c_str(), &facts) != 0) return std::nullopt;
  // `f_bavail` leaves out blocks reserved for the superuser and counts in units of `f_frsize`:
  // 1000 blocks of 4096 bytes make 4,096,000.
  return static_cast<std::int64_t>(facts.f_bavail) * static_cast<std::int64_t>(facts.f_frsize);
}

std::optional<std::uint64_t> device(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  // Two paths with the same number lie on the same file system.
  return static_cast<std::uint64_t>(status.st_dev);
}

std::optional<std::int64_t> nameLimit(const std::filesystem::path& path) {
  const auto facts = fileSystem(path);
  if (!facts || facts->f_namelen <= 0) return std::nullopt;
  return static_cast<std::int64_t>(facts->f_namelen);
}

int fileSizeBits(const std::filesystem::path& path) {
  if (const auto facts = fileSystem(path)) {
    for (const auto& [type, bits] : fileSizeBitsByType) {
      // The cast gives both sides one type, as that of `f_type` differs between platforms.
      if (static_cast<long>(facts->f_type) == type) return bits;
    }
  }
  // Reached for a type outside the table or when `statfs` fails. `pathconf` gives -1 both for an
  // error and for no stated limit, so -1 here means unknown.
  const long bits = ::pathconf(path.c_str(), _PC_FILESIZEBITS);
  return bits > 0 ? static_cast<int>(bits) : -1;
}

}  // namespace Platform::Volume
