#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Pellora/Upload/PendingUpload.h"
#include "Platform/Base/Failure.h"

namespace Pellora {

// The form of "pending.json": one JSON object of the upload's members, dates as seconds since
// 1 January 2001 UTC, URLs as their absolute text. Pure functions of their arguments, so that
// the store and the fuzz target read the same way.
struct PendingFile {
  // The file's bytes. Fails, writing nothing, when a number is not finite or a text is not
  // UTF-8: JSON can hold neither faithfully.
  static Platform::Expected<std::string> encoded(const PendingUpload& upload);

  // The upload the bytes hold, or nothing when they are no such object: not JSON, a required
  // member missing or of another type, a URL that is no file URL, a `file` that is not directly
  // in `folder` (the uploader reads it and the store deletes it), or a part size outside
  // 1…`ClipAnswers::largestPart` (the uploader divides by it and holds a part in memory).
  // Part numbers outside the plan are left out, all of them without a reservation. `folder`
  // as for `pathIn`.
  static std::optional<PendingUpload> decoded(std::string_view bytes,
                                              const std::filesystem::path& folder);

  // The path of `file` when it names an entry directly in `folder`, which is absolute and
  // lexically normal without a trailing "/" (as PendingStore keeps it): "folder/x.mp4", but
  // neither "folder/sub/x.mp4", "folder/./x.mp4", "folder/../x.mp4" nor the folder itself.
  static std::optional<std::filesystem::path> pathIn(const std::filesystem::path& folder,
                                                     const Platform::Url& file);
};

}  // namespace Pellora
