/*
 * Copies a chosen picture into the library under a new name. Any failing step ends the copy and
 * hands its error to the caller, who can word it for the operator with notCopied.
 */
#include "Studio/Holding/KeptPicture.h"

#include "Platform/Random/Uuid.h"
#include "StreamBase/DurableWrite.h"

namespace Studio {

namespace {

std::filesystem::path keptName(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // The extension comes with its full stop, which is cut off here and put back below: ".jpg"
  // becomes "jpg", and its letter case is kept.
  extension = extension.empty() ? std::string("png") : extension.substr(1);
  return Platform::newUuidText() + "." + extension;
}

}  // namespace

Platform::Expected<std::filesystem::path> keepPicture(const std::filesystem::path& file,
                                                      const std::filesystem::path& library,
                                                      Platform::FileSystem& files) {
  // The folder must exist before the new file can be created in it.
  if (auto made = files.createFolders(library); !made) return tl::unexpected(made.error());
  const Platform::Expected<std::string> bytes = files.readWholeFile(file, largestKeptPicture);
  if (!bytes) return tl::unexpected(bytes.error());
  const std::filesystem::path kept = library / keptName(file);
  if (auto created = StreamBase::DurableWrite::create(*bytes, kept, files); !created) {
    return tl::unexpected(created.error());
  }
  return kept;
}

std::string notCopied(const std::filesystem::path& file) {
  return file.filename().string() + " could not be copied into Tessary.";
}

}  // namespace Studio
