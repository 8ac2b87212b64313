/*
 * Keeps one finished file for each plan in a shared folder and copies it to whoever asks. The
 * file's name joins two hashes: the family, from the program's path and the plan, and the build,
 * from the program file's size and time of change. Under the family's lock, copyOrWrite looks for
 * the file, and if there is none removes older builds, writes under a temporary name and renames.
 */
#include "Support/Media/SharedParts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <system_error>

namespace TestSupport {

namespace fs = std::filesystem;

namespace {

// Padded with zeros to full width, so every name has the same length.
std::string hexOf(std::size_t value) {
  char text[2 * sizeof value + 1];
  std::snprintf(text, sizeof text, "%0*zx", static_cast<int>(2 * sizeof value), value);
  return text;
}

// The program's own file, and what tells one build of it from another.
struct ProgramFile {
  // Empty when the program's file could not be found or examined; copyOrWrite then shares nothing.
  std::string path;
  std::string build;
};

ProgramFile programFile() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  struct stat status {};
  if (error || ::stat(path.c_str(), &status) != 0) return {};
  return {path.string(), std::to_string(status.st_size) + "/" +
                             std::to_string(status.st_mtim.tv_sec) + "." +
                             std::to_string(status.st_mtim.tv_nsec)};
}

// An exclusive lock on a file, held while it lives.
class HeldLock {
 public:
  // Waits until any other holder lets go. O_CLOEXEC matters: a program started meanwhile would
  // otherwise inherit the descriptor and keep the lock after it is closed here.
  explicit HeldLock(const fs::path& path)
      : descriptor_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0) {
      ::close(descriptor_);
      descriptor_ = -1;
    }
  }
  ~HeldLock() {
    // Closing the descriptor releases the lock; the file itself stays for the next process.
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// The parts of the same program and plan from other builds of the program.
void removeOlderBuilds(const fs::path& folder, std::string_view family, const fs::path& current) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The lock file does not end in ".mp4" and is kept, while a ".writing.mp4" left by a process
    // that died goes too.
    if (entry.path() != current && name.starts_with(family) && name.ends_with(".mp4")) {
      fs::remove(entry.path(), error);
    }
  }
}

std::string copied(const fs::path& shared, const fs::path& part) {
  std::error_code error;
  // With no overwrite option, a part that already exists is an error.
  fs::copy_file(shared, part, fs::copy_options::none, error);
  return error ? "The shared part could not be copied to " + part.string() + ": " + error.message()
               : "";
}

}  // namespace

std::string SharedParts::copyOrWrite(const fs::path& part, const std::string& plan,
                                     const Write& write) {
  const fs::path folder = TESSARY_SHARED_PARTS_FOLDER;
  const ProgramFile program = programFile();
  std::error_code error;
  fs::create_directories(folder, error);
  if (program.path.empty() || error) return write(part);
  const std::string family = hexOf(std::hash<std::string>{}(program.path + "\n" + plan)) + "-";
  const fs::path shared =
      folder / (family + hexOf(std::hash<std::string>{}(program.build)) + ".mp4");
  // Held until return, so the last copy is covered too: another build cannot remove the shared
  // file while it is being read.
  const HeldLock lock(folder / (family + "lock"));
  if (!lock.held()) return write(part);
  if (fs::exists(shared, error)) return copied(shared, part);
  removeOlderBuilds(folder, family, shared);
  const fs::path writing = folder / (family + std::to_string(::getpid()) + ".writing.mp4");
  fs::remove(writing, error);
  if (std::string failure = write(writing); !failure.empty()) {
    fs::remove(writing, error);
    return failure;
  }
  // The final name appears only once the writing succeeded, so a process that dies halfway leaves
  // nothing that a later one would take for a finished part.
  fs::rename(writing, shared, error);
  if (error) return "The shared part could not be kept: " + error.message();
  return copied(shared, part);
}

}  // namespace TestSupport
