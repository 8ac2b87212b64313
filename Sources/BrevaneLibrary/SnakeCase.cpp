/*
 * Parses JSON and then rebuilds it with camel case member names, so that models can match them.
 * The walk goes through arrays and objects at every level, and `converted` decides each name on
 * its own. Values other than arrays and objects pass through unchanged.
 */
#include "BrevaneLibrary/SnakeCase.h"

#include <cctype>
#include <vector>

#include "StreamBase/Coding/Decoder.h"

namespace BrevaneLibrary::SnakeCase {

namespace {

using StreamBase::Json;

// The cast matters because `std::tolower` is undefined for negative values other than EOF, which a
// plain char may hold.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Parsing refuses documents deeper than `StreamBase::deepestNesting`, which bounds this
// recursion.
Json convertedMembers(Json&& value) {
  if (value.is_array()) {
    for (Json& element : value) element = convertedMembers(std::move(element));
    return std::move(value);
  }
  if (!value.is_object()) return std::move(value);
  Json object = Json::object();
  for (auto& [name, member] : value.items()) {
    const std::string key = converted(name);
    // The check is on the converted name, so "built_at" and "built__at" both claim "builtAt" and
    // the later one is dropped.
    if (!object.contains(key)) object[key] = convertedMembers(std::move(member));
  }
  return object;
}

}  // namespace

std::string converted(std::string_view name) {
  const auto first = name.find_first_not_of('_');
  if (first == std::string_view::npos) return std::string(name);
  const auto last = name.find_last_not_of('_');
  const std::string_view middle = name.substr(first, last - first + 1);
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= middle.size()) {
    const auto end = middle.find('_', start);
    const auto word = middle.substr(start, end == std::string_view::npos ? end : end - start);
    // Doubled underscores give an empty word, which is skipped so that every word has a first
    // letter.
    if (!word.empty()) words.push_back(word);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // Returning early keeps inner capitals: the loop below would turn "slideCount" into
  // "slidecount".
  if (words.size() == 1) return std::string(name);
  // For "_built_at_", `first` is 1 and `last` is 8: the prefix "_", the joined "builtAt" and the
  // suffix "_" give "_builtAt_".
  std::string result(name.substr(0, first));
  for (std::size_t index = 0; index < words.size(); ++index) {
    const std::string_view word = words[index];
    for (std::size_t at = 0; at < word.size(); ++at) {
      result += (index > 0 && at == 0) ? upper(word[at]) : lower(word[at]);
    }
  }
  result += name.substr(last + 1);
  return result;
}

Json parseConverted(std::string_view text) { return convertedMembers(StreamBase::parseJson(text)); }

}  // namespace BrevaneLibrary::SnakeCase
