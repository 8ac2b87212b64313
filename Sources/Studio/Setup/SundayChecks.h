#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "HealthWatch/Alarms/HealthState.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "Studio/Setup/CheckFacts.h"
#include "Studio/Setup/SundayCheck.h"
#include "Studio/Setup/SundayPlan.h"

// The check list before a service, made from a snapshot of facts: no state, no input or output,
// safe on any thread. The rows come in six groups, in this order: destinations, recording,
// sounds, pictures, content, and what this computer cannot see.
namespace Studio::SundayChecks {

using Group = std::pair<HealthWatch::HealthState, std::vector<SundayCheck>>;

// Every row, or with `onlyShort` only those that would stop the broadcast, in group order.
std::vector<SundayCheck> rows(const CheckFacts& facts, bool onlyShort);
// Always three groups, fix, look and good, each with its rows in their given order.
std::vector<Group> grouped(const std::vector<SundayCheck>& rows);
// A clock time such as 9:05, 10:30 or 18:00.
std::string clock(std::int64_t hour, std::int64_t minute);

std::vector<SundayCheck> destinations(const CheckFacts& facts);
std::vector<SundayCheck> recording(const CheckFacts& facts);
std::vector<SundayCheck> sounds(const CheckFacts& facts);
std::vector<SundayCheck> pictures(const CheckFacts& facts);
std::vector<SundayCheck> content(const CheckFacts& facts);
std::vector<SundayCheck> unknowable(const CheckFacts& facts);
// The countdown's row: whether it reaches zero when the service starts.
SundayCheck countdown(const SceneCore::CountdownEnd& end,
                      const std::optional<SundayPlan::Start>& start);

}  // namespace Studio::SundayChecks
