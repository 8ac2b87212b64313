#pragma once

#include <optional>
#include <string>

#include "OutputKit/Recorder/Recorder.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// One record of the recorder in the service log: "recorder" says what happened; the other keys
// are written only when present.
struct Recorder::Event {
  std::string recorder;
  std::optional<std::string> run = std::nullopt;
  std::optional<std::string> file = std::nullopt;
  std::optional<double> seconds = std::nullopt;
  std::optional<std::string> problem = std::nullopt;

  bool operator==(const Event&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("recorder", &Event::recorder), field("run", &Event::run),
                                field("file", &Event::file), field("seconds", &Event::seconds),
                                field("problem", &Event::problem));
  }
};

}  // namespace OutputKit
