#pragma once

#include <filesystem>

#include "StreamBase/Coding/Json.h"

namespace LocalServices {

// A JSON document the stand-in services keep in their folder, so that a restart over the same
// folder answers as before.
class JsonFile {
 public:
  // `empty` is the document while the file is missing or does not read.
  JsonFile(std::filesystem::path file, StreamBase::Json empty);

  StreamBase::Json read() const;
  // Replaces the file whole; false when it could not be written.
  bool write(const StreamBase::Json& document) const;

 private:
  std::filesystem::path file_;
  StreamBase::Json empty_;
};

}  // namespace LocalServices
