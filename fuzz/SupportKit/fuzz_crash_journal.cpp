// The carry-on journal left behind by a stopped service, as any bytes in its file: reading it
// gives an entry or nothing, and an entry that reads is written as a file text that reads back
// as the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "StreamBase/Coding/Codec.h"
#include "SupportKit/CrashJournalEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using SupportKit::CrashJournalEntry;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CrashJournalEntry entry;
  try {
    entry = StreamBase::decodeJson<CrashJournalEntry>(text);
  } catch (const StreamBase::DecodingError&) {
    return 0;
  }
  if (!(StreamBase::decodeJson<CrashJournalEntry>(entry.fileText()) == entry)) std::abort();
  return 0;
}
