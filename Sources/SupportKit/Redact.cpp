#include "SupportKit/Redact.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <utility>

#include "Platform/Base/Precondition.h"

namespace SupportKit::Redact {

namespace {

// The names of secrets, also written as the last word of a longer name in one word, snake,
// kebab or camel case ("accesstoken", "refresh_token", "client-secret", "apiKey").
constexpr std::u16string_view secretName =
    u"[a-z0-9_-]*?(?:stream[ _-]?key|stream[ _-]?id|stream[ _-]?name|"
    u"publish(?:ing)?[ _-]?name|token|secret|password|api[ _-]?key)";

struct Rule {
  std::unique_ptr<icu::RegexPattern> pattern;
  icu::UnicodeString replacement;
};

std::unique_ptr<icu::RegexPattern> compile(const icu::UnicodeString& expression) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError where{};
  std::unique_ptr<icu::RegexPattern> pattern(
      icu::RegexPattern::compile(expression, UREGEX_CASE_INSENSITIVE, where, status));
  TESSARY_PRECONDITION(U_SUCCESS(status) && pattern, "a redaction pattern compiles");
  return pattern;
}

icu::UnicodeString unicode(std::u16string_view text) {
  return icu::UnicodeString(text.data(), static_cast<int32_t>(text.size()));
}

Rule rule(std::u16string_view expression, std::u16string_view replacement) {
  return Rule{compile(unicode(expression)), unicode(replacement)};
}

// In their order: an address loses its path and query before the later rules look at the text.
std::array<Rule, 7> makeRules() {
  const icu::UnicodeString named =
      u"\\b(" + unicode(secretName) + u")(\\\\?[\"']?\\s*[=:]\\s*\\\\?[\"']?)[^\\s\"'\\\\&,;{\\[]+";
  return {
      // A streaming address: scheme and host stay, user part, path and query go.
      rule(u"\\b(rtmp|rtmps|srt|rtsp)://(?:[^/\\s\"\\\\?@]+@)?([^/\\s\"\\\\?@]+)[^\\s\"\\\\]*",
           u"$1://$2/(hidden)"),
      // The query of a web address: signed addresses carry their credentials there.
      rule(u"\\b(https://[^\\s\"\\\\?#]*)\\?[^\\s\"\\\\#]+", u"$1?(hidden)"),
      rule(u"\\bBearer\\s+[^\\s\"\\\\]+", u"Bearer (hidden)"),
      rule(u"\\b(Authorization\\\\?[\"']?\\s*[=:]\\s*\\\\?[\"']?)Basic\\s+[^\\s\"\\\\]+",
           u"$1Basic (hidden)"),
      Rule{compile(named), u"$1$2(hidden)"},
      // A Facebook stream key.
      rule(u"\\bFB-\\d+-\\d+-[A-Za-z0-9_-]+", u"(hidden)"),
      // A key written in four to six groups of four.
      rule(u"\\b[A-Za-z0-9]{4}(?:-[A-Za-z0-9]{4}){3,5}\\b", u"(hidden)"),
  };
}

struct Patterns {
  std::array<Rule, 7> rules;
  std::unique_ptr<icu::RegexPattern> secretName;
};

// Compiled together, once: the first expression makes ICU build the sets that every matcher
// shares, behind a lock of ICU's own that the thread sanitizer cannot see. With every pattern
// behind this one initialisation, each later use on any thread is ordered after that build.
// Never destroyed: a worker thread that outlives `main` may still log while the program's
// statics are torn down, and a deleted pattern would crash it.
const Patterns& patterns() {
  static const Patterns& compiled = *new Patterns{makeRules(), compile(unicode(secretName))};
  return compiled;
}

icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string bytes;
  text.toUTF8String(bytes);
  return bytes;
}

bool hidesWhole(const StreamBase::Json& value) {
  if (value.is_string()) return !value.get_ref<const std::string&>().empty();
  return value.is_number() || value.is_boolean();
}

}  // namespace

std::string text(std::string_view input) {
  icu::UnicodeString current = fromUtf8(input);
  for (const Rule& each : patterns().rules) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(each.pattern->matcher(current, status));
    TESSARY_PRECONDITION(U_SUCCESS(status), "a redaction pattern matches");
    icu::UnicodeString replaced = matcher->replaceAll(each.replacement, status);
    TESSARY_PRECONDITION(U_SUCCESS(status), "a redaction template applies");
    current = std::move(replaced);
  }
  return toUtf8(current);
}

bool isSecretName(std::string_view name) {
  const icu::UnicodeString unicodeName = fromUtf8(name);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::RegexMatcher> matcher(
      patterns().secretName->matcher(unicodeName, status));
  TESSARY_PRECONDITION(U_SUCCESS(status), "a redaction pattern matches");
  const bool whole = matcher->matches(status);
  return U_SUCCESS(status) && whole;
}

StreamBase::Json json(const StreamBase::Json& value) {
  using StreamBase::Json;
  switch (value.type()) {
    case Json::value_t::object: {
      Json object = Json::object();
      for (const auto& [key, member] : value.items()) {
        object[text(key)] =
            isSecretName(key) && hidesWhole(member) ? Json("(hidden)") : json(member);
      }
      return object;
    }
    case Json::value_t::array: {
      Json array = Json::array();
      for (const Json& element : value) array.push_back(json(element));
      return array;
    }
    case Json::value_t::string:
      return text(value.get_ref<const std::string&>());
    default:
      return value;
  }
}

}  // namespace SupportKit::Redact
