#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupLoad.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "StreamBase/Coding/EncodingError.h"

namespace Studio {

// A record the studio keeps in the church's setup store under a kind of its own, as loaded when
// the studio opens: the value when one could be used, and whether it may be written back.
//
// Only a payload of the kind's own version is decoded; an older one is not migrated, so such a
// record opens as nothing and is replaced at its next save. A record a newer build wrote is
// never written back, though its best readable payload of this version is still used. A store
// that cannot be read at all leaves the value nothing and unwritable. Saving replaces the
// kind's current file whatever was saved since it was loaded: the studio is its only writer.
template <class Record>
struct SavedValue {
  // The record a payload holds; none when it cannot be read as one.
  using Decode = std::function<std::optional<Record>(std::string_view payload)>;
  // The payload of a record; may fail with StreamBase::EncodingError.
  using Encode = std::function<std::string(const Record& record)>;

  std::optional<Record> value;
  bool writable = true;

  bool operator==(const SavedValue&) const = default;

  // The payload as the record's JSON.
  static std::optional<Record> json(std::string_view payload) {
    try {
      return StreamBase::decodeJson<Record>(payload);
    } catch (const StreamBase::DecodingError&) {
      return std::nullopt;
    }
  }

  // The record's JSON, its members sorted at every depth, without blanks.
  static std::string jsonPayload(const Record& record) {
    return StreamBase::jsonText(StreamBase::encodeJson(record), StreamBase::KeyOrder::sorted);
  }

  // The store's answer for a kind of that version, turned into the value.
  static SavedValue from(const SetupStore::SetupResult<SetupStore::SetupLoad>& answer,
                         std::int64_t version, const Decode& decode = json) {
    using Case = SetupStore::SetupLoad::Case;
    if (!answer) return {std::nullopt, false};
    const auto decoded = [&]() -> std::optional<Record> {
      const std::optional<SetupStore::SetupLoaded>& found = answer->found;
      if (!found || found->version != version) return std::nullopt;
      return decode(found->payload);
    };
    switch (answer->outcome) {
      case Case::loaded:
        return {decoded(), true};
      case Case::readOnly:
        return {decoded(), false};
      case Case::empty:
      case Case::unreadable:
        break;
    }
    return {std::nullopt, true};
  }

  // Loads the kind's best payload, whatever its version.
  static SavedValue load(SetupStore::SetupStore& store, const SetupStore::SetupKind& kind,
                         const Decode& decode = json) {
    const SetupStore::SetupResult<SetupStore::SetupStore::GenerationalLoad> answer =
        store.loadWithGeneration(kind.name());
    return from(answer.map([](const auto& loaded) { return loaded.load; }), kind.version(),
                decode);
  }

  // Writes the record as the kind's current payload. Fails, touching nothing, when the record
  // cannot be written as JSON (a number that is not finite) or the store refuses or cannot
  // write it (readOnly while a newer build's file exists).
  static SetupStore::SetupResult<void> save(const Record& record, SetupStore::SetupStore& store,
                                            const SetupStore::SetupKind& kind,
                                            const Encode& encode = jsonPayload) {
    std::string payload;
    try {
      payload = encode(record);
    } catch (const StreamBase::EncodingError& error) {
      return SetupStore::failedOnDisk(
          Platform::Failure{std::make_error_code(std::errc::invalid_argument), error.what()});
    }
    return store.save(kind.name(), payload);
  }
};

}  // namespace Studio
