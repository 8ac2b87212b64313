#include "SupportKit/CrashJournalEntry.h"

#include <cmath>
#include <string_view>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"

namespace SupportKit {

using StreamBase::Decoder;
using StreamBase::Json;

namespace {

// A whole number of seconds is written without a fraction, as the journal always has been.
Json seconds(Platform::Date date) {
  const double value = date.secondsSinceReferenceDate;
  constexpr double limit = 9007199254740992.0;  // 2^53: every whole double below is exact
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < limit) {
    return Json(static_cast<std::int64_t>(value));
  }
  return StreamBase::finiteNumber(value);
}

// What a URL parser takes: printable ASCII without blanks, quotes, angle brackets and the like.
bool isUrlText(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f) return false;
    if (std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

Json CrashJournalEntry::encode() const {
  Json object = Json::object();
  object["run"] = run;
  StreamBase::encodeIfPresent(object, "scene", scene);
  object["recording"] = recording;
  object["destinations"] = StreamBase::encodeJson(destinations);
  object["time"] = seconds(time);
  StreamBase::encodeIfPresent(object, "name", name);
  StreamBase::encodeIfPresent(object, "part", part);
  if (folder) {
    // A text the reader refuses would make the whole entry unreadable, and with it the offer
    // to carry the service on: such an entry is not written (Url::fromFilePath gives one that
    // reads).
    if (!isUrlText(folder->absoluteString)) {
      throw StreamBase::EncodingError("Unable to encode a folder URL that is not URL text.");
    }
    object["folder"] = folder->absoluteString;
  }
  StreamBase::encodeIfPresent(object, "destinationIDs", destinationIDs);
  StreamBase::encodeIfPresent(object, "canvas", canvas);
  if (ceilings) {
    Json map = Json::object();
    for (const auto& [id, height] : *ceilings) map[id] = height;
    object["ceilings"] = std::move(map);
  }
  StreamBase::encodeIfPresent(object, "held", held);
  StreamBase::encodeIfPresent(object, "next", next);
  StreamBase::encodeIfPresent(object, "crashes", crashes);
  StreamBase::encodeIfPresent(object, "app", app);
  return object;
}

CrashJournalEntry CrashJournalEntry::decode(const Decoder& decoder) {
  CrashJournalEntry entry;
  entry.run = decoder.decode<std::string>("run");
  entry.scene = decoder.decodeIfPresent<std::string>("scene");
  entry.recording = decoder.decode<bool>("recording");
  entry.destinations = decoder.decode<std::vector<std::string>>("destinations");
  entry.time = Platform::Date{decoder.decode<double>("time")};
  entry.name = decoder.decodeIfPresent<std::string>("name");
  entry.part = decoder.decodeIfPresent<std::int64_t>("part");
  if (const auto folder = decoder.ifPresent("folder")) {
    const std::string text = folder->string();
    folder->require(isUrlText(text), "Invalid URL string.");
    entry.folder = Platform::Url(text);
  }
  entry.destinationIDs = decoder.decodeIfPresent<std::vector<std::string>>("destinationIDs");
  entry.canvas = decoder.decodeIfPresent<std::int64_t>("canvas");
  if (const auto ceilings = decoder.ifPresent("ceilings")) {
    if (!ceilings->json().is_object())
      ceilings->fail(StreamBase::DecodingError::Kind::typeMismatch,
                     "Expected to decode Dictionary<String, Int> but found another type instead.");
    std::map<std::string, std::int64_t> map;
    for (const auto& [id, height] : ceilings->json().items()) {
      map[id] = ceilings->decode<std::int64_t>(id);
    }
    entry.ceilings = std::move(map);
  }
  entry.held = decoder.decodeIfPresent<bool>("held");
  entry.next = decoder.decodeIfPresent<std::string>("next");
  entry.crashes = decoder.decodeIfPresent<std::int64_t>("crashes");
  entry.app = decoder.decodeIfPresent<std::string>("app");
  return entry;
}

std::string CrashJournalEntry::fileText() const {
  const std::string text = StreamBase::jsonText(encode());
  // A "/" stands only inside strings in JSON text, so every one of them can be escaped.
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    if (c == '/') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace SupportKit
