/*
 * Collects a body in a partial file beside its target, on the same file system, so that `keep` can
 * put it in place with a single rename.
 */
#include "Platform/Http/SavedBody.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Platform/Files/WriteFully.h"

namespace Platform {

Expected<std::unique_ptr<SavedBody>> SavedBody::make(const std::filesystem::path& target) {
  const auto folder =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  // For "out/a.bin" this is "out/.a.bin.partial-XXXXXX"; `mkostemp` writes the real ending over
  // the X's, so `pattern` then names the file made.
  std::string pattern = (folder / ("." + target.filename().string() + ".partial-XXXXXX")).string();
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    return failedWithSystemError(errno, "The file for the answer could not be made.");
  }
  return std::unique_ptr<SavedBody>(new SavedBody(target, pattern, descriptor));
}

SavedBody::SavedBody(std::filesystem::path target, std::filesystem::path partial, int descriptor)
    : target_(std::move(target)), partial_(std::move(partial)), descriptor_(descriptor) {}

SavedBody::~SavedBody() {
  // Also runs after a failed rename, since `kept_` is still false.
  if (!kept_) ::unlink(partial_.c_str());
}

Expected<void> SavedBody::append(std::string_view bytes) {
  return writeFully(descriptor_.get(), bytes);
}

Expected<void> SavedBody::keep() {
  // The descriptor is given up first, so nothing can be appended after `keep`.
  descriptor_.reset();
  if (std::rename(partial_.c_str(), target_.c_str()) != 0) {
    return failedWithSystemError(errno, "The answer could not be saved under its name.");
  }
  kept_ = true;
  return {};
}

}  // namespace Platform
