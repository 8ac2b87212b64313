#include "SupportKit/AppVersion.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cerrno>

namespace SupportKit {

namespace {

// The text without the white space and line breaks (in the Unicode sense) at both ends.
std::string trimmed(const std::string& text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  int32_t start = 0;
  int32_t end = unicode.length();
  while (start < end && u_isUWhiteSpace(unicode.char32At(start))) {
    start = unicode.moveIndex32(start, 1);
  }
  while (end > start) {
    const int32_t previous = unicode.moveIndex32(end, -1);
    if (!u_isUWhiteSpace(unicode.char32At(previous))) break;
    end = previous;
  }
  std::string result;
  unicode.tempSubStringBetween(start, end).toUTF8String(result);
  return result;
}

std::optional<std::string> textUnder(const AppVersion::Info& info, const std::string& key) {
  const auto found = info.find(key);
  if (found == info.end() || !found->second.is_string()) return std::nullopt;
  std::string text = trimmed(found->second.get<std::string>());
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

AppVersion::AppVersion(const Info& info, const std::string& processName)
    : name(textUnder(info, "CFBundleName").value_or(processName)),
      version(textUnder(info, "CFBundleShortVersionString")),
      build(textUnder(info, "CFBundleVersion")) {}

const AppVersion& AppVersion::running() {
  static const AppVersion version(buildInfo(), program_invocation_short_name);
  return version;
}

std::string AppVersion::number() const {
  if (!version) return "development";
  if (!build) return *version;
  return *version + " (" + *build + ")";
}

std::string AppVersion::line() const { return name + " " + number(); }

}  // namespace SupportKit
