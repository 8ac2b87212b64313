#include "BrevaneLibrary/TolvaraManifest.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

namespace BrevaneLibrary {

namespace {

using Json = nlohmann::json;

// The key with its snake-case words joined, each after the first capitalised: "text_free"
// reads "textFree"; underscores at either end stay.
std::string joinedWords(std::string_view key) {
  const std::size_t first = key.find_first_not_of('_');
  if (first == std::string_view::npos || key.find('_', first) == std::string_view::npos) {
    return std::string(key);
  }
  const std::size_t last = key.find_last_not_of('_');
  std::string joined(key.substr(0, first));
  bool firstWord = true;
  std::size_t at = first;
  while (at <= last) {
    const std::size_t end = std::min(key.find('_', at), last + 1);
    for (std::size_t letter = at; letter < end; ++letter) {
      const auto byte = static_cast<unsigned char>(key[letter]);
      if (firstWord) {
        joined += key[letter];
      } else {
        joined += static_cast<char>(letter == at ? std::toupper(byte) : std::tolower(byte));
      }
    }
    if (end > at) firstWord = false;
    at = end + 1;
  }
  joined += key.substr(last + 1);
  return joined;
}

// The member of the object whose key reads `name`; null when there is none.
const Json* member(const Json& object, std::string_view name) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (joinedWords(it.key()) == name) return &it.value();
  }
  return nullptr;
}

bool readText(const Json& object, std::string_view name, std::string& into) {
  const Json* value = member(object, name);
  if (value == nullptr || !value->is_string()) return false;
  into = value->get<std::string>();
  return true;
}

std::optional<TolvaraManifest::Slide> slide(const Json& value) {
  TolvaraManifest::Slide slide;
  if (!value.is_object() || !readText(value, "role", slide.role) ||
      !readText(value, "name", slide.name)) {
    return std::nullopt;
  }
  return slide;
}

std::optional<TolvaraManifest::File> file(const Json& value) {
  TolvaraManifest::File file;
  if (!value.is_object() || !readText(value, "folder", file.folder) ||
      !readText(value, "role", file.role)) {
    return std::nullopt;
  }
  const Json* textFree = member(value, "textFree");
  if (textFree == nullptr || !textFree->is_boolean()) return std::nullopt;
  file.textFree = textFree->get<bool>();
  if (const Json* thumbnail = member(value, "thumbnailUrl");
      thumbnail != nullptr && !thumbnail->is_null()) {
    if (!thumbnail->is_string()) return std::nullopt;
    file.thumbnailUrl = thumbnail->get<std::string>();
  }
  return file;
}

}  // namespace

std::optional<TolvaraManifest> TolvaraManifest::decode(std::string_view bytes) {
  const Json answer = Json::parse(bytes, nullptr, false);
  if (!answer.is_object()) return std::nullopt;
  TolvaraManifest manifest;
  const Json* files = member(answer, "files");
  if (files == nullptr || !files->is_array()) return std::nullopt;
  for (const Json& each : *files) {
    auto read = file(each);
    if (!read) return std::nullopt;
    manifest.files.push_back(std::move(*read));
  }
  if (const Json* slides = member(answer, "slides"); slides != nullptr && !slides->is_null()) {
    if (!slides->is_array()) return std::nullopt;
    for (const Json& each : *slides) {
      auto read = slide(each);
      if (!read) return std::nullopt;
      manifest.slides.push_back(std::move(*read));
    }
  }
  return manifest;
}

std::vector<SlidePreview> TolvaraManifest::previews(std::string_view folder) const {
  std::vector<SlidePreview> found;
  for (const Slide& each : slides) {
    for (const File& candidate : files) {
      if (candidate.role != each.role || candidate.textFree || candidate.folder != folder) {
        continue;
      }
      if (candidate.thumbnailUrl) found.push_back({each.name, *candidate.thumbnailUrl});
      break;
    }
  }
  return found;
}

}  // namespace BrevaneLibrary
