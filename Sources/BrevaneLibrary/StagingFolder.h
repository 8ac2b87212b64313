#pragma once

#include <filesystem>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

namespace BrevaneLibrary {

// A hidden folder ".new-" + a new UUID in which one download assembles a set of files before
// they take the place of the old set in one step. It is removed, with whatever it holds, on
// every way out that does not put it in place; an application that ends meanwhile leaves it
// behind, where its leading "." keeps it from being taken for an item.
class StagingFolder {
 public:
  // Makes the folder inside `parent`, and `parent` with any missing folders above it.
  static Platform::Expected<StagingFolder> make(const std::filesystem::path& parent,
                                                Platform::FileSystem& files);

  StagingFolder(StagingFolder&& other) noexcept;
  StagingFolder& operator=(StagingFolder&&) = delete;
  ~StagingFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // Puts the folder in the place of `target`, replacing what is there whole; on a failure the
  // target is as it was.
  Platform::Expected<void> putInPlaceOf(const std::filesystem::path& target);

 private:
  StagingFolder(std::filesystem::path path, Platform::FileSystem& files)
      : path_(std::move(path)), files_(&files) {}

  std::filesystem::path path_;
  Platform::FileSystem* files_;
  bool placed_ = false;
};

}  // namespace BrevaneLibrary
