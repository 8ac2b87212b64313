#pragma once

#include <optional>
#include <string>
#include <vector>

#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// A plain event of a service run in its log: "opened", "closed", or "journal not written: "
// and the failure's sentence. Only the "opened" note of a run that went live or was carried on
// tells whether it records and where it streams; the others carry `service` and `name` alone.
// The after-service views read these keys back, so names and presence are a stored format.
struct Note {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::note;

  std::string service;
  std::string name;
  std::optional<bool> recording = std::nullopt;
  // The destinations' names in the order the run opened with them; empty when not streaming.
  std::optional<std::vector<std::string>> destinations = std::nullopt;

  bool operator==(const Note&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("service", &Note::service), field("name", &Note::name),
                                field("recording", &Note::recording),
                                field("destinations", &Note::destinations));
  }
};

}  // namespace StreamEngine
