#include "Studio/Session/Destinations.h"

#include <set>
#include <system_error>
#include <variant>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"
#include "SupportKit/SupportLog.h"

namespace Studio::Destinations {

namespace {

const Platform::Logger& log() {
  static const Platform::Logger logger = SupportKit::SupportLog::logger("Studio");
  return logger;
}

// The list of a stored value; nothing when it is not a data value or does not decode.
std::optional<StoredList> listOf(const SetupStore::Defaults::Value& stored) {
  const auto* data = std::get_if<SetupStore::Defaults::Data>(&stored);
  if (data == nullptr) return std::nullopt;
  return decode(data->bytes);
}

// Copies an unreadable stored value, as the file holds it and whatever its form, to the first
// set-aside key that is free, unless one holds it already (a save that failed after its
// set-aside). The places are few: each takes a list that another program wrote and this one
// could not read.
Platform::Expected<void> setAside(const StreamBase::Json& stored, SetupStore::Defaults& defaults) {
  constexpr int places = 100;
  for (int number = 1; number <= places; ++number) {
    std::string aside(setAsideKey);
    if (number > 1) aside += "." + std::to_string(number);
    const std::optional<StreamBase::Json> taken = defaults.stored(aside);
    if (taken == stored) return {};
    if (taken) continue;
    if (Platform::Expected<void> copied = defaults.setStored(aside, stored); !copied) {
      return copied;
    }
    log().notice("The saved destinations could not be read; they were kept under \"" + aside +
                 "\" before a save replaced them.");
    return {};
  }
  return Platform::failed(std::make_error_code(std::errc::no_space_on_device),
                          "Every place for unreadable destinations is taken.");
}

}  // namespace

std::optional<StoredList> decode(std::string_view bytes) {
  try {
    const StreamBase::Json document = StreamBase::parseJson(bytes);
    if (!document.is_array() || document.size() > most) return std::nullopt;
    StoredList list;
    std::set<std::string, std::less<>> ids;
    for (const StreamBase::Decoder& element : StreamBase::Decoder(document).elements()) {
      SavedDestination destination = element.decode<SavedDestination>();
      if (!ids.insert(destination.id).second) {
        ++list.repeatsLeftOut;
        continue;
      }
      list.destinations.push_back(std::move(destination));
    }
    return list;
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

std::string encode(const std::vector<SavedDestination>& destinations) {
  return StreamBase::encodeJsonText(destinations);
}

std::vector<SavedDestination> load(SetupStore::Defaults& defaults) {
  const std::optional<SetupStore::Defaults::Value> stored = defaults.value(key);
  if (!stored) return {};
  std::optional<StoredList> list = listOf(*stored);
  if (!list) return {};
  if (list->repeatsLeftOut > 0) {
    log().notice(std::to_string(list->repeatsLeftOut) +
                 " saved destinations repeat the id of an earlier one and were left out.");
  }
  return std::move(list->destinations);
}

Platform::Expected<void> save(const std::vector<SavedDestination>& destinations,
                              SetupStore::Defaults& defaults) {
  if (destinations.size() > most) {
    return Platform::failed(std::make_error_code(std::errc::invalid_argument),
                            "More destinations than a saved list holds.");
  }
  std::string bytes;
  try {
    bytes = encode(destinations);
  } catch (const StreamBase::Json::exception& error) {
    return Platform::failed(std::make_error_code(std::errc::invalid_argument), error.what());
  }
  // A value of a form the defaults do not read is no list either, and is kept all the same.
  const std::optional<SetupStore::Defaults::Value> value = defaults.value(key);
  if (!value || !listOf(*value)) {
    if (const std::optional<StreamBase::Json> stored = defaults.stored(key)) {
      if (Platform::Expected<void> kept = setAside(*stored, defaults); !kept) return kept;
    }
  }
  return defaults.set(key, SetupStore::Defaults::Data{std::move(bytes)});
}

}  // namespace Studio::Destinations
