#pragma once

#include <optional>
#include <string>

#include "SceneCore/Program/ProgramOperation.h"
#include "StreamBase/Values/Describe.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// One program operation and its outcome. `operation` is the operation's log form
// (`ProgramOperation::forLog`), so no typed text reaches the log; `refused` is the refusal's
// case name ("fading"), never its sentence, and absent when the operation was done.
struct LoggedOperation {
  static constexpr SupportKit::ServiceLog::Kind kind = SupportKit::ServiceLog::Kind::operation;

  SceneCore::ProgramOperation operation;
  std::optional<std::string> refused = std::nullopt;

  bool operator==(const LoggedOperation&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("operation", &LoggedOperation::operation),
                                field("refused", &LoggedOperation::refused));
  }
};

}  // namespace StreamEngine
