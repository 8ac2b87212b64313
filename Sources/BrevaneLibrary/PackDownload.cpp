/*
 * Decodes a pack's file list and then turns away one that is too long, so that a caller meets both
 * cases as the same unreadable problem.
 */
#include "BrevaneLibrary/PackDownload.h"

#include <string>

#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/LibraryLog.h"
#include "StreamBase/Coding/Codec.h"

namespace BrevaneLibrary {

BrevaneWeb::WebResult<PackDownload> PackDownload::read(std::string_view bytes,
                                                       std::string_view label) {
  auto download = LibraryAPI::decode<PackDownload>(bytes, label);
  // Exactly 1000 files still pass and 1001 do not; such an answer did decode, so its log line is
  // written here.
  if (download && download->files.size() > mostFiles) {
    LibraryLog::logger().error(std::string(label) + " answer unreadable: " +
                               std::to_string(download->files.size()) + " files, more than " +
                               std::to_string(mostFiles));
    return BrevaneWeb::failedWith(Problem::unreadable);
  }
  return download;
}

}  // namespace BrevaneLibrary
