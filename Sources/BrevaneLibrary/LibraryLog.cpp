/*
 * Writes the library's failures to one shared logger, as short lines that say what failed and
 * where. `failure` takes a status and a code, while `unreadable` passes an exception to
 * `describe`, which turns a decoding error into a phrase with its place in the answer. That phrase
 * is cut out of the decoder's description, so it depends on the wording there.
 */
#include "BrevaneLibrary/LibraryLog.h"

#include <string>
#include <vector>

#include "StreamBase/Coding/DecodingError.h"
#include "SupportKit/Redact.h"

namespace BrevaneLibrary::LibraryLog {

namespace {

using StreamBase::DecodingError;

// The decoding path's components joined with ".", array positions as "[N]".
std::string pathText(const StreamBase::CodingPath& path, std::vector<std::string> extra = {}) {
  static constexpr std::string_view indexPrefix = "Index ";
  std::vector<std::string> parts = path.components();
  for (std::string& part : extra) parts.push_back(std::move(part));
  std::string text;
  for (const std::string& part : parts) {
    // Empty parts are skipped so that no stray dot appears. The components "decks", "Index 2" and
    // "title" give "decks.[2].title".
    if (part.empty()) continue;
    if (!text.empty()) text += '.';
    if (part.starts_with(indexPrefix)) {
      text += "[" + part.substr(indexPrefix.size()) + "]";
    } else {
      text += part;
    }
  }
  return text;
}

// The text between the first `before` and the next `after` in the description, which names
// what the decoder looked for.
std::string between(const std::string& description, std::string_view before,
                    std::string_view after) {
  // Gives an empty text when either mark is missing, and the callers must allow for that.
  const auto start = description.find(before);
  if (start == std::string::npos) return "";
  const auto from = start + before.size();
  const auto end = description.find(after, from);
  return end == std::string::npos ? "" : description.substr(from, end - from);
}

}  // namespace

// Never destroyed: the library's downloads finish on threads of their own, which may log after
// the program's statics are gone.
const Platform::Logger& logger() {
  // The redacting function is handed to the logger here, once, so callers of `logger` need not
  // pass it themselves.
  static const Platform::Logger& shared =
      *new Platform::Logger(std::string(subsystem), std::string(category), &SupportKit::Redact::text);
  return shared;
}

void failure(std::string_view what, std::optional<int> status,
             std::optional<std::string_view> code) {
  logger().error(std::string(what) + " failed: status " +
                 (status ? std::to_string(*status) : std::string("none")) + ", code " +
                 (code ? std::string(*code) : std::string("none")));
}

void unreadable(std::string_view what, const std::exception& error) {
  logger().error(std::string(what) + " answer unreadable: " + describe(error));
}

std::string describe(const std::exception& error) {
  const auto* decoding = dynamic_cast<const DecodingError*>(&error);
  // Any other exception is put down to the parsing step, which runs before the decoder.
  if (decoding == nullptr) return "not JSON";
  const std::string& description = decoding->description();
  switch (decoding->kind()) {
    case DecodingError::Kind::typeMismatch: {
      const std::string expected = between(description, "Expected to decode ", " but");
      // Without the expected type's name the phrase would have a gap, so the plain "unreadable"
      // below is used.
      if (expected.empty()) break;
      return "not " + expected + " at " + pathText(decoding->codingPath());
    }
    case DecodingError::Kind::valueNotFound:
      return "null at " + pathText(decoding->codingPath());
    case DecodingError::Kind::keyNotFound:
      // The missing key's name is taken from the description and added to the end of the path; if
      // it isn't found there, the path stands alone.
      return "missing " + pathText(decoding->codingPath(), {between(description, "key \"", "\"")});
    case DecodingError::Kind::dataCorrupted:
      return "unreadable at " + pathText(decoding->codingPath());
  }
  return "unreadable";
}

}  // namespace BrevaneLibrary::LibraryLog
