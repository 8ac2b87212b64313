/*
 * Turns a journal entry into its file text and codes the two members that need rules of their own.
 * The entry's description names FolderText and Ceilings for both directions, and fileText()
 * escapes the finished JSON. One test, isUrlText(), guards both the writing and the reading of a
 * folder, so text refused by one is refused by the other.
 */
#include "SupportKit/CrashJournalEntry.h"

#include <string_view>
#include <utility>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"

namespace SupportKit {

using StreamBase::Decoder;
using StreamBase::Json;

namespace {

// What a URL parser takes: printable ASCII without blanks, quotes, angle brackets and the like.
bool isUrlText(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Refuses control characters, the blank, DEL and non-ASCII text: "é" is the bytes 0xC3 0xA9,
    // both above 0x7f.
    if (byte <= 0x20 || byte >= 0x7f) return false;
    if (std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

Json CrashJournalEntry::FolderText::encode(const Platform::Url& folder) {
  if (!isUrlText(folder.absoluteString)) {
    throw StreamBase::EncodingError("Unable to encode a folder URL that is not URL text.");
  }
  return Json(folder.absoluteString);
}

Platform::Url CrashJournalEntry::FolderText::decode(const Decoder& decoder) {
  std::string text = decoder.string();
  decoder.require(isUrlText(text), "Invalid URL string.");
  return Platform::Url(std::move(text));
}

Json CrashJournalEntry::Ceilings::encode(const std::map<std::string, std::int64_t>& ceilings) {
  // Starts as an object, so that an empty map is written as {} and not as null.
  Json map = Json::object();
  for (const auto& [id, height] : ceilings) map[id] = height;
  return map;
}

std::map<std::string, std::int64_t> CrashJournalEntry::Ceilings::decode(const Decoder& decoder) {
  // Checked first because items() would also walk an array, with the indexes as keys.
  if (!decoder.json().is_object()) {
    decoder.fail(StreamBase::DecodingError::Kind::typeMismatch,
                 "Expected to decode Dictionary<String, Int> but found another type instead.");
  }
  std::map<std::string, std::int64_t> map;
  for (const auto& [id, height] : decoder.json().items()) {
    map[id] = decoder.decode<std::int64_t>(id);
  }
  return map;
}

std::string CrashJournalEntry::fileText() const {
  const std::string text = StreamBase::encodeJsonText(*this);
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
