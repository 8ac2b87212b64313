/*
 * Decodes snapshot bytes as a header or a whole file through one template, which turns a
 * DecodingError into an empty result, so listing can skip a bad file and continue.
 */
#include "SetupStore/SnapshotFile.h"

#include "StreamBase/Coding/Decoder.h"

namespace SetupStore {

namespace {

template <class Record>
std::optional<Record> readRecord(std::string_view bytes) {
  try {
    return StreamBase::decodeJson<Record>(bytes);
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<SnapshotHeader> readSnapshotHeader(std::string_view bytes) {
  return readRecord<SnapshotHeader>(bytes);
}

std::optional<SnapshotFile> readSnapshotFile(std::string_view bytes) {
  return readRecord<SnapshotFile>(bytes);
}

}  // namespace SetupStore
