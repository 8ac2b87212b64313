// What must hold for any bytes read as one of the studio's own setup records: each reader gives
// a record or none, never anything thrown, and a record that was read is written and read back
// as the same record. The fuzz target and the bounded random-bytes test run the same check; it
// gives the broken rule's description, or nothing when all hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Studio/Base/SavedValue.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Studio/Setup/SundayPlan.h"
#include "Studio/Setup/UsualService.h"

namespace StudioRecordsCheck {

inline std::optional<std::string> check(std::string_view bytes) {
  using Studio::SetupAnswers;
  if (const std::optional<SetupAnswers> answers = SetupAnswers::read(bytes)) {
    if (SetupAnswers::read(answers->payload()) != answers) {
      return "written setup answers read back otherwise";
    }
  }
  using Plan = Studio::SavedValue<Studio::SundayPlan>;
  if (const std::optional<Studio::SundayPlan> plan = Plan::json(bytes)) {
    if (Plan::json(Plan::jsonPayload(*plan)) != plan) return "a written plan reads back otherwise";
  }
  using Studio::UsualService;
  if (const std::optional<UsualService> usual = UsualService::read(bytes)) {
    if (UsualService::read(usual->payload()) != usual) {
      return "a written usual service read back otherwise";
    }
  }
  return std::nullopt;
}

}  // namespace StudioRecordsCheck
