#pragma once

// Mounts inside a test's folder, for volumes that are full or read-only. Root ignores a folder's
// permissions, so only a read-only mount stops it writing. Mounting needs the privilege to
// mount; where it is refused, the test is skipped with the reason.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace OutputKitTests {

class ScratchMount {
 public:
  // A tmpfs of `bytes` at `at` (made when missing); nothing, with the reason, when refused.
  static std::unique_ptr<ScratchMount> tmpfs(const std::filesystem::path& at, std::size_t bytes,
                                             std::string& reason) {
    std::filesystem::create_directories(at);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
      return nullptr;
    }
    return std::unique_ptr<ScratchMount>(new ScratchMount(at));
  }

  // `folder` again at `at`, read-only.
  static std::unique_ptr<ScratchMount> readOnly(const std::filesystem::path& folder,
                                                const std::filesystem::path& at,
                                                std::string& reason) {
    std::filesystem::create_directories(at);
    if (::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      reason = std::string("a bind mount was refused: ") + std::strerror(errno);
      return nullptr;
    }
    std::unique_ptr<ScratchMount> mounted(new ScratchMount(at));
    if (::mount(nullptr, at.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      reason = std::string("a read-only remount was refused: ") + std::strerror(errno);
      return nullptr;
    }
    return mounted;
  }

  ~ScratchMount() { ::umount2(at_.c_str(), MNT_DETACH); }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  const std::filesystem::path& path() const { return at_; }

 private:
  explicit ScratchMount(std::filesystem::path at) : at_(std::move(at)) {}
  std::filesystem::path at_;
};

}  // namespace OutputKitTests
