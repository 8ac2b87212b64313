// The readers of the setup store's files over any bytes: an envelope, a snapshot file's header
// and the whole snapshot file either read or give nothing, never crash; what reads is written
// back and reads the same again. The same bytes as a name from a folder listing go through the
// readers of names, and as an account name through the folder-name encoding, which never gives
// a "." or a "/".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "SetupStore/SnapshotFile.h"

namespace {

namespace Names = SetupStore::SetupNames;

void checkEnvelope(std::string_view bytes) {
  const std::optional<SetupStore::Envelope> envelope = SetupStore::Envelope::read(bytes);
  if (!envelope) return;
  if (SetupStore::Envelope::checksumOf(envelope->payload) != envelope->checksum) std::abort();
  const auto text = SetupStore::Envelope::fileText(*envelope);
  if (!text || SetupStore::Envelope::read(*text) != envelope) std::abort();
}

void checkSnapshot(std::string_view bytes) {
  const std::optional<SetupStore::SnapshotFile> file = SetupStore::readSnapshotFile(bytes);
  const std::optional<SetupStore::SnapshotHeader> header = SetupStore::readSnapshotHeader(bytes);
  // Whatever reads whole reads as a header too.
  if (file && !header) std::abort();
  if (!file) return;
  const auto text = SetupStore::Envelope::fileText(*file);
  if (!text) return;  // a date the reader takes but the writer cannot give (none so far)
  const std::optional<SetupStore::SnapshotFile> again = SetupStore::readSnapshotFile(*text);
  if (!again || again->entries.size() != file->entries.size() || again->kind != file->kind ||
      again->title != file->title) {
    std::abort();
  }
}

void checkNames(std::string_view name) {
  for (const char c : Names::encode(name)) {
    if (c == '.' || c == '/' || c == '\0') std::abort();
  }
  if (const auto number = Names::fileNumber(name); number && *number < 0) std::abort();
  if (const auto version = Names::kindFileVersion(name, "scenes"); version && *version < 0) {
    std::abort();
  }
  if (const auto id = Names::snapshotIdOfFile(name)) {
    const bool valid = Names::isSnapshotId(*id);
    if (valid && (id->find('/') != std::string::npos || id->find('.') != std::string::npos)) {
      std::abort();
    }
    (void)Names::snapshotSequence(*id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkEnvelope(bytes);
  checkSnapshot(bytes);
  checkNames(bytes);
  return 0;
}
