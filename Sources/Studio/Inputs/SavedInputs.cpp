// Reading and writing the catalogue's setup record.
#include <system_error>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"
#include "Studio/Inputs/SavedInputs.h"

namespace Studio {

namespace {

using ::SetupStore::SetupLoad;
using ::SetupStore::SetupLoaded;

// The store gives only records of the kind's own version or of its older versions, which are
// all read with the same rules.
std::optional<SavedInputs::List> listOf(const SetupLoaded& record) {
  return SavedInputs::decode(record.payload);
}

}  // namespace

std::optional<std::string> SavedInputs::encode(const List& list) {
  try {
    // Sorted members make the text independent of the order in which the fields are described. A
    // level of NaN or infinity ends in the catch below.
    return StreamBase::jsonText(StreamBase::encodeJson(list), StreamBase::KeyOrder::sorted);
  } catch (const StreamBase::EncodingError&) {
    return std::nullopt;
  }
}

std::optional<SavedInputs::List> SavedInputs::decode(std::string_view payload) {
  try {
    const StreamBase::Json document = StreamBase::parseJson(payload);
    // Checked before any record is decoded: 10,000 records pass, 10,001 do not.
    if (!document.is_array() || document.size() > mostRecords) return std::nullopt;
    // One bad record throws and so refuses the whole list; a shortened list could otherwise be
    // saved over the full one.
    return StreamBase::Decoder(document).decode<List>();
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

SavedInputs::Loaded SavedInputs::load(::SetupStore::SetupStore& store) {
  const auto loaded = store.load(kind.name());
  // A failing store must not look empty, or a starting list might be saved over a catalogue that
  // exists.
  if (!loaded) return Loaded::readOnly(std::nullopt);
  switch (loaded->outcome) {
    case SetupLoad::Case::loaded:
      // A record of a known version whose payload cannot be decoded falls through to read-only,
      // for the same reason.
      if (auto list = loaded->found ? listOf(*loaded->found) : std::nullopt) {
        return Loaded::current(std::move(*list));
      }
      return Loaded::readOnly(std::nullopt);
    case SetupLoad::Case::readOnly:
      // The older list is for showing only; it stays read-only even when it decodes.
      return Loaded::readOnly(loaded->found ? listOf(*loaded->found) : std::nullopt);
    case SetupLoad::Case::empty:
      return Loaded::empty();
    case SetupLoad::Case::unreadable:
      break;
  }
  return Loaded::readOnly(std::nullopt);
}

::SetupStore::SetupResult<void> SavedInputs::save(const List& list,
                                                  ::SetupStore::SetupStore& store) {
  // Encoded before the store is called, so a list that cannot be written leaves the stored record
  // as it was.
  const std::optional<std::string> payload = encode(list);
  if (!payload) {
    return ::SetupStore::failedOnDisk(
        Platform::Failure{std::make_error_code(std::errc::invalid_argument),
                          "A sound level that is not a number cannot be saved."});
  }
  return store.save(kind.name(), *payload);
}

}  // namespace Studio
