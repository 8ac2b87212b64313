#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/ThreadScheduling.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// What scheduling one of the engine's threads got, said once a run for each thread and again
// when it changes: `granted` is "real-time", "high priority" or "ordinary"; `level` the
// real-time priority or the nice value and `by` "system" or "RealtimeKit" when granted;
// `refusals` why it runs as ordinary work.
struct SchedulingNote {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::engine;

  std::string thread;
  std::string granted;
  std::optional<int> level = std::nullopt;
  std::optional<std::string> by = std::nullopt;
  std::optional<std::vector<std::string>> refusals = std::nullopt;

  static SchedulingNote of(const Platform::ThreadScheduling& scheduling);

  bool operator==(const SchedulingNote&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("thread", &SchedulingNote::thread), field("granted", &SchedulingNote::granted),
        field("level", &SchedulingNote::level), field("by", &SchedulingNote::by),
        field("refusals", &SchedulingNote::refusals));
  }
};

}  // namespace StreamEngine
