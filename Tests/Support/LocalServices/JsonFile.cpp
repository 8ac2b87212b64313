/*
 * Reads the document afresh from disk at each call and keeps no copy of it in memory. There is no
 * lock here, so a caller that reads, changes and writes back must keep other threads out for all
 * three steps.
 */
#include "LocalServices/JsonFile.h"

#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/DurableWrite.h"

namespace LocalServices {

JsonFile::JsonFile(std::filesystem::path file, StreamBase::Json empty)
    : file_(std::move(file)), empty_(std::move(empty)) {}

StreamBase::Json JsonFile::read() const {
  const auto bytes = Platform::readWholeFile(file_);
  if (!bytes) return empty_;
  try {
    auto document = StreamBase::parseJson(*bytes);
    // The fallback also sets the kind expected: when it is an array, a file that holds an object
    // counts as unreadable and the empty array is returned.
    if (document.type() == empty_.type()) return document;
  } catch (const std::exception&) {
    // A file that does not read is as good as none.
  }
  return empty_;
}

bool JsonFile::write(const StreamBase::Json& document) const {
  return static_cast<bool>(StreamBase::DurableWrite::write(document.dump(2), file_));
}

}  // namespace LocalServices
