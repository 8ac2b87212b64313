#pragma once

#include <cstdint>
#include <variant>

#include <tl/expected.hpp>

#include "Platform/RealTime/AtomicCount.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Why a tap could not be built or started: the sound server's error number (0 when the server
// did what was asked and the result was refused).
struct ProcessTapFailure {
  std::int32_t status = 0;

  bool operator==(const ProcessTapFailure&) const = default;
  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("status", &ProcessTapFailure::status));
  }
};

// The sound server cannot take one program's sound: it loads no modules.
struct ProcessTapUnavailable {
  bool operator==(const ProcessTapUnavailable&) const = default;
  static constexpr auto description() { return StreamBase::describe(); }
};

using ProcessTapRefusal = std::variant<ProcessTapFailure, ProcessTapUnavailable>;

// Takes the sound other programs play and writes it into the sound engine's ring of one input.
class ProcessTapping {
 public:
  virtual ~ProcessTapping() = default;

  // How many callbacks brought sound that was not all exactly 0.
  virtual const Platform::AtomicCount& heard() const = 0;
  // Starts the sound flowing; a tap that fails to start holds nothing.
  virtual tl::expected<void, ProcessTapFailure> start() = 0;
  // Ends the tap and frees everything it made; may be called more than once.
  virtual void stop() = 0;
};

}  // namespace InputKit
