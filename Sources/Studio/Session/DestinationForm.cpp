/*
 * Turns the text an operator types into a saved destination and checks that text before it is
 * saved. The platform presets supply the standard address, and an address equal to it is saved as
 * none, so comparisons against the preset run through the whole form. The address check builds a
 * draft and asks its stream service for problems, while the key stays outside the draft and is
 * read through newKey.
 */
#include "Studio/Session/DestinationForm.h"

#include <cctype>
#include <utility>

#include "OutputKit/Service/StreamService.h"
#include "Platform/Net/UrlComponents.h"
#include "Platform/Random/Uuid.h"
#include "SupportKit/Trimmed.h"

namespace Studio {

namespace {

using Kind = SavedDestination::Kind;

bool startsWithRtmpScheme(const std::string& address) {
  std::string lower;
  for (const char each : address.substr(0, 8)) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(each)));
  }
  return lower.starts_with("rtmp://") || lower.starts_with("rtmps://");
}

std::string schemeSentence() {
  return std::string("The server address starts with rtmp:// or rtmps://, such as ") +
         DestinationForm::exampleAddress;
}

}  // namespace

DestinationForm::DestinationForm(Kind kind_)
    : kind(kind_), name(defaultName(kind_)), address(standardAddress(kind_)) {}

DestinationForm::DestinationForm(const SavedDestination& destination)
    : kind(destination.kind),
      name(destination.name),
      address(destination.address ? destination.address->absoluteString
                                  : standardAddress(destination.kind)),
      editing_(destination.id) {}

void DestinationForm::choose(Kind other) {
  // The name is compared with the old kind's default, so this must run before kind changes;
  // afterwards an untouched default would look like a typed name and stay.
  if (name.empty() || name == defaultName(kind)) name = defaultName(other);
  kind = other;
  address = standardAddress(other);
}

SavedDestination DestinationForm::draft() const {
  const std::string typedAddress = SupportKit::trimmed(address);
  const std::string typedName = SupportKit::trimmed(name);
  std::optional<Platform::Url> url;
  // Text that does not split as a URL also leaves the address out, so addressProblem must be
  // consulted before a draft is saved.
  if (typedAddress != standardAddress(kind) && Platform::UrlComponents::split(typedAddress)) {
    url = Platform::Url(typedAddress);
  }
  // While editing_ is empty each call makes another id, so two drafts of the same new form differ.
  return SavedDestination(editing_.value_or(Platform::newUuidText()), kind,
                          typedName.empty() ? std::nullopt : std::optional(typedName),
                          std::move(url));
}

std::optional<std::string> DestinationForm::addressProblem() const {
  const std::string typed = SupportKit::trimmed(address);
  if (typed.empty()) return "Type the server address.";
  if (!startsWithRtmpScheme(typed) || !Platform::UrlComponents::split(typed)) {
    return schemeSentence();
  }
  // The text is known to split here, so the draft leaves it out only when it equals the standard
  // address.
  const std::optional<OutputKit::StreamService> service = draft().service();
  if (!service) return std::nullopt;
  return service->problem();
}

std::optional<std::string> DestinationForm::keyProblem() const {
  if (!editing_ && !newKey()) return "Paste the stream key.";
  return std::nullopt;
}

std::optional<std::string> DestinationForm::newKey() const {
  std::string trimmed = SupportKit::trimmed(key);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

std::string DestinationForm::standardAddress(Kind kind) {
  switch (kind) {
    case Kind::youTube:
      return OutputKit::StreamService::youTube("").primary;
    case Kind::facebook:
      return OutputKit::StreamService::facebook("").primary;
    case Kind::custom:
      return "";
  }
  return "";
}

const std::string& DestinationForm::youTubeBackup() {
  static const std::string backup = OutputKit::StreamService::youTube("").backup.value_or("");
  return backup;
}

std::optional<DestinationForm::Help> DestinationForm::help(Kind kind) {
  switch (kind) {
    case Kind::youTube:
      return Help{"Where do I find this? YouTube Studio, Go live",
                  "https://studio.youtube.com/channel/UC/livestreaming"};
    case Kind::facebook:
      return Help{"Where do I find this? Facebook Live Producer",
                  "https://www.facebook.com/live/producer"};
    case Kind::custom:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace Studio
