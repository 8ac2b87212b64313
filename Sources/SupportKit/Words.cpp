#include "SupportKit/Words.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace SupportKit::Words {

std::string list(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  std::string joined = texts.front();
  for (std::size_t index = 1; index < texts.size(); ++index) {
    joined += index + 1 == texts.size() ? " and " : ", ";
    joined += texts[index];
  }
  return joined;
}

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

}  // namespace SupportKit::Words
