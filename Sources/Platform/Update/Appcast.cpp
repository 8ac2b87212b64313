/*
 * Reads a JSON update feed into a list of items and picks the newest one above the running
 * version. A feed that is malformed as a whole fails with badFeed, while a malformed entry is left
 * out and the others are kept. The feed's size is checked before parsing and its item count before
 * any entry is read. Signatures are checked here for form alone, not against an archive.
 */
#include "Platform/Update/Appcast.h"

#include "Platform/Base/Base64.h"
#include "Platform/Text/ValidText.h"
#include "Platform/Update/BoundedJson.h"
#include "Platform/Update/HttpsAddress.h"
#include "Platform/Update/UpdateError.h"
#include "Platform/Update/UpdateVersion.h"

namespace Platform {

namespace {

// The length of an Ed25519 signature once its Base64 text is decoded.
constexpr std::size_t signatureBytes = 64;

// The pointer leads into `item`, so it holds only while that JSON value lives unchanged. Null
// stands both for a missing field and for one that is not a string.
const std::string* stringField(const nlohmann::json& item, const char* name) {
  const auto found = item.find(name);
  if (found == item.end() || !found->is_string()) return nullptr;
  return found->get_ptr<const std::string*>();
}

// A field that may be left out: none when it is, false when it is there but not a string.
bool optionalStringField(const nlohmann::json& item, const char* name,
                         std::optional<std::string>& value) {
  const auto found = item.find(name);
  if (found == item.end()) return true;
  if (!found->is_string()) return false;
  value = found->get<std::string>();
  return true;
}

std::optional<AppcastItem> itemOf(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const std::string* version = stringField(entry, "version");
  const std::string* url = stringField(entry, "url");
  const std::string* signature = stringField(entry, "ed25519");
  const auto length = entry.find("length");
  if (!version || !url || !signature || length == entry.end()) return std::nullopt;
  // A negative length reads as a signed number and a fraction as a float: both are refused.
  if (!length->is_number_unsigned()) return std::nullopt;
  const auto bytes = length->get<std::uint64_t>();
  // A length of exactly largestArchive is still accepted.
  if (bytes == 0 || bytes > Appcast::largestArchive) return std::nullopt;
  if (!UpdateVersion::parse(*version) || !isHttpsAddress(*url)) return std::nullopt;
  const auto decoded = base64Decoded(*signature);
  if (!decoded || decoded->size() != signatureBytes) return std::nullopt;

  AppcastItem item;
  std::optional<std::string> notes;
  // Either field may be absent, but one that is present with another type, JSON null included,
  // drops the whole entry.
  if (!optionalStringField(entry, "build", item.build) ||
      !optionalStringField(entry, "notes", notes)) {
    return std::nullopt;
  }
  item.version = *version;
  item.url = *url;
  item.length = bytes;
  // The item keeps the Base64 text; the decoded bytes served only to check the length.
  item.ed25519 = *signature;
  if (notes) {
    // Overlong notes are cut rather than refused. The cut counts bytes and can fall inside a
    // multi-byte character, so the shortened text goes through validText.
    item.notes = notes->size() > Appcast::longestNotes
                     ? validText(std::string_view(*notes).substr(0, Appcast::longestNotes),
                                 CutCharacter::dropped)
                     : std::move(*notes);
  }
  return item;
}

}  // namespace

Expected<std::vector<AppcastItem>> Appcast::parse(std::string_view bytes) {
  if (bytes.size() > largestFeed) {
    return failed(UpdateError::badFeed, "The update feed is larger than 1 MiB.");
  }
  const auto document = boundedJson(bytes, deepestNesting);
  if (!document) {
    return failed(UpdateError::badFeed, "The update feed is not well-formed JSON.");
  }
  // A document that is not an object gets end(), so the next test refuses it just like an object
  // without "items". That test must compare with end() before it looks at the element.
  const auto items = document->is_object() ? document->find("items") : document->end();
  if (items == document->end() || !items->is_array()) {
    return failed(UpdateError::badFeed, "The update feed has no list of items.");
  }
  if (items->size() > mostItems) {
    return failed(UpdateError::badFeed, "The update feed lists more than 200 items.");
  }
  std::vector<AppcastItem> found;
  for (const auto& entry : *items) {
    // A rejected entry raises no error, so a feed whose entries are all malformed gives an empty
    // list, not a failure.
    if (auto item = itemOf(entry)) found.push_back(std::move(*item));
  }
  return found;
}

std::optional<AppcastItem> Appcast::newestAbove(const std::vector<AppcastItem>& items,
                                                const std::optional<std::string>& running) {
  // Without a running version that parses there is nothing to compare with, so no item is offered.
  const auto current = running ? UpdateVersion::parse(*running) : std::nullopt;
  if (!current) return std::nullopt;
  const AppcastItem* newest = nullptr;
  std::optional<UpdateVersion> newestVersion;
  for (const auto& item : items) {
    const auto version = UpdateVersion::parse(item.version);
    if (!version || *version <= *current) continue;
    // Strictly greater, so of two items with the same newest version the earlier one in the feed
    // is chosen.
    if (!newestVersion || *version > *newestVersion) {
      newest = &item;
      newestVersion = version;
    }
  }
  if (!newest) return std::nullopt;
  // Copies the item, so the result does not depend on the list it was found in.
  return *newest;
}

}  // namespace Platform
