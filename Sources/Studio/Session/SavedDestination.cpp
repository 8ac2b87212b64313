/*
 * Turns a saved destination into the service description that streaming sends to, and maps kinds
 * to display names and stored texts. The constructor settles the name once, so service() can copy
 * it without a fallback. Kind and address together choose between a platform preset, a platform
 * with a typed server, and a custom server.
 */
#include "Studio/Session/SavedDestination.h"

#include <utility>

namespace Studio {

SavedDestination::SavedDestination(std::string id_, Kind kind_, std::optional<std::string> name_,
                                   std::optional<Platform::Url> address_)
    : id(std::move(id_)),
      kind(kind_),
      name(name_ ? std::move(*name_) : std::string(defaultName(kind_))),
      address(std::move(address_)) {}

std::optional<OutputKit::StreamService> SavedDestination::service() const {
  if (kind == Kind::custom) {
    if (!address) return std::nullopt;
    OutputKit::StreamService own(id, name, address->absoluteString, std::nullopt, false);
    own.largestSize = OutputKit::OutputSize::p2160;
    own.changesSize = false;
    return own;
  }
  OutputKit::StreamService preset = kind == Kind::youTube ? OutputKit::StreamService::youTube(id)
                                                          : OutputKit::StreamService::facebook(id);
  preset.name = name;
  if (!address) return preset;
  // Built afresh instead of overwriting the preset's address, so nothing of the preset carries
  // over except the two size rules copied below.
  OutputKit::StreamService typed(id, name, address->absoluteString, std::nullopt, true);
  typed.largestSize = preset.largestSize;
  typed.changesSize = preset.changesSize;
  return typed;
}

std::string_view defaultName(SavedDestination::Kind kind) {
  switch (kind) {
    case SavedDestination::Kind::youTube:
      return "YouTube";
    case SavedDestination::Kind::facebook:
      return "Facebook";
    case SavedDestination::Kind::custom:
      return "Other server";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; without it the
  // function would end without a return value.
  return "Other server";
}

std::string_view rawValue(SavedDestination::Kind kind) {
  return StreamBase::caseTexts<SavedDestination::Kind>.text(kind);
}

std::optional<SavedDestination::Kind> destinationKindFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<SavedDestination::Kind>.value(text);
}

}  // namespace Studio
