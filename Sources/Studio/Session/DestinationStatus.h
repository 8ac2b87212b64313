#pragma once

#include <optional>
#include <string>

#include "OutputKit/Stream/DestinationStatus.h"
#include "StreamBase/Values/Describe.h"

namespace Studio {

// How one saved destination stands while streaming, as the live window shows it: the colour of
// its light, one word under its name and the sentence that explains it, when there is one.
// Compared and hashed over every field.
struct DestinationStatus {
  enum class Light { sending, reconnecting, failed, ready };

  Light light = Light::ready;
  std::string word;
  std::optional<std::string> sentence;

  // The status of the stream output's row for the destination; none: it is not being sent.
  static DestinationStatus of(const std::optional<OutputKit::DestinationStatus>& row);

  bool operator==(const DestinationStatus&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("light", &DestinationStatus::light),
                                field("word", &DestinationStatus::word),
                                field("sentence", &DestinationStatus::sentence));
  }
};

}  // namespace Studio
