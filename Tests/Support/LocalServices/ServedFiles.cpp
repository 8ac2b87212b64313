/*
 * Registers the bytes as a fixed answer and returns what a listing needs to point at them.
 */
#include "LocalServices/ServedFiles.h"

#include "Platform/Crypto/Sha256.h"

namespace LocalServices {

ServedFiles::File ServedFiles::serve(const std::string& name, std::string bytes,
                                     const std::string& type) {
  const std::string path = "/web/files/" + name;
  // The size and hash must be taken before the next statement moves the bytes away.
  File file{server_.url(path), bytes.size(), Platform::sha256Hex(bytes)};
  server_.answer(path, {200, std::move(bytes), type, {}});
  return file;
}

}  // namespace LocalServices
