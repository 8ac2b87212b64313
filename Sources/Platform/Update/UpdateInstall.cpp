#include "Platform/Update/UpdateInstall.h"

#include <sys/stat.h>

#include <system_error>

#include "Platform/Archive/ExpandTree.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/PrivateFolder.h"
#include "Platform/Files/ReplaceItem.h"
#include "Platform/Files/UserFolders.h"
#include "Platform/Random/Uuid.h"
#include "Platform/Update/UpdateVersion.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

// A relative path that names something inside the folder it is taken from.
bool isNameInside(const fs::path& name) {
  if (name.empty() || !name.is_relative()) return false;
  for (const fs::path& component : name) {
    if (component.empty() || component == "." || component == "..") return false;
  }
  return true;
}

bool isRunnableFile(const fs::path& path) {
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
         (facts.st_mode & S_IXUSR) != 0;
}

// The staged tree, removed unless it took its version's name.
class StagedVersion {
 public:
  explicit StagedVersion(const fs::path& versions)
      : path_(versions / (".installing-" + newUuidText())) {}
  ~StagedVersion() {
    if (!placed_) (void)PosixFileSystem::shared().removeTree(path_);
  }
  StagedVersion(const StagedVersion&) = delete;
  StagedVersion& operator=(const StagedVersion&) = delete;

  const fs::path& path() const { return path_; }

  Expected<void> place(const fs::path& folder) {
    const Expected<void> replaced = replaceItem(path_, folder);
    placed_ = replaced.has_value();
    return replaced;
  }

 private:
  const fs::path path_;
  bool placed_ = false;
};

}  // namespace

UpdateFolders UpdateFolders::ofThisUser() {
  return {cacheHome() / "Tessary" / "Updates", dataHome() / "Tessary" / "Versions"};
}

Expected<fs::path> installUpdate(const fs::path& archive, const std::string& version,
                                 const fs::path& versions, const std::string& executableName) {
  if (!UpdateVersion::parse(version)) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The update's version is not a version number.");
  }
  if (!isNameInside(executableName)) {
    return failed(std::make_error_code(std::errc::invalid_argument),
                  "The program's name does not name a file inside the update.");
  }
  const Expected<void> made =
      makePrivateFolder(versions, "The folder of installed versions could not be made.");
  if (!made) return failed(made.error());
  StagedVersion staged(versions);
  const Expected<void> expanded = expandTree(archive, staged.path());
  if (!expanded) return failed(expanded.error());
  if (!isRunnableFile(staged.path() / executableName)) {
    return failed(std::make_error_code(std::errc::no_such_file_or_directory),
                  "The update holds no program " + executableName + " to run.");
  }
  const fs::path folder = versions / version;
  const Expected<void> placed = staged.place(folder);
  if (!placed) return failed(placed.error());
  return folder / executableName;
}

}  // namespace Platform
