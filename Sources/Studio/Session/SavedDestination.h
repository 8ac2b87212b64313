#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "OutputKit/Service/StreamService.h"
#include "Platform/Files/Url.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/Values/Describe.h"

namespace Studio {

// One place a church streams to: a video platform with its preset servers, or an RTMP or RTMPS
// server of the church's own. Its stream key is not part of it: the key is kept in the
// stream-key store under the destination's id. A value, identified by `id`.
struct SavedDestination {
  enum class Kind {
    youTube,
    facebook,
    custom,  // any other server
  };
  // Every kind, in the order the kind picker shows them.
  static constexpr std::array<Kind, 3> allKinds{Kind::youTube, Kind::facebook, Kind::custom};

  // A UUID text made when the destination is first saved; it never changes. Also the account
  // of its stream key.
  std::string id;
  Kind kind;
  // The name shown everywhere and used in every sentence about the destination.
  std::string name;
  // The server; nothing means the platform's standard servers (a custom destination needs one).
  std::optional<Platform::Url> address;

  // Without a name the destination is called by its kind's default name; an empty name stays.
  SavedDestination(std::string id, Kind kind, std::optional<std::string> name = std::nullopt,
                   std::optional<Platform::Url> address = std::nullopt);

  // What the streaming output sends to; nothing for a custom destination without an address.
  // A platform destination with an address of its own keeps the platform's size rules and its
  // demand for a secure connection, but not the preset's backup server.
  std::optional<OutputKit::StreamService> service() const;

  bool operator==(const SavedDestination&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &SavedDestination::id), field("kind", &SavedDestination::kind),
        field("name", &SavedDestination::name), field("address", &SavedDestination::address));
  }
};

// "YouTube", "Facebook", "Other server".
std::string_view defaultName(SavedDestination::Kind kind);
// The kind's stored text: "youTube", "facebook", "custom".
std::string_view rawValue(SavedDestination::Kind kind);
std::optional<SavedDestination::Kind> destinationKindFromRawValue(std::string_view text);

}  // namespace Studio

template <>
inline constexpr auto StreamBase::caseTexts<Studio::SavedDestination::Kind> =
    StreamBase::makeCaseTexts<Studio::SavedDestination::Kind>(
        "SavedDestination.Kind", {{Studio::SavedDestination::Kind::youTube, "youTube"},
                                  {Studio::SavedDestination::Kind::facebook, "facebook"},
                                  {Studio::SavedDestination::Kind::custom, "custom"}});
