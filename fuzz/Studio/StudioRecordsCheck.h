// What must hold for any bytes read as one of the studio's own setup records: each reader gives
// a record or none, never anything thrown, and a record that was read is written and read back
// as the same record. The fuzz target and the bounded random-bytes test run the same check; it
// gives the broken rule's description, or nothing when all hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Studio/Setup/SetupAnswers.h"

namespace StudioRecordsCheck {

inline std::optional<std::string> check(std::string_view bytes) {
  using Studio::SetupAnswers;
  if (const std::optional<SetupAnswers> answers = SetupAnswers::read(bytes)) {
    if (SetupAnswers::read(answers->payload()) != answers) {
      return "written setup answers read back otherwise";
    }
  }
  return std::nullopt;
}

}  // namespace StudioRecordsCheck
