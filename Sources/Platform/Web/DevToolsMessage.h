#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Base/Failure.h"

namespace Platform {

// One message a browser sends over the DevTools protocol: the answer to a command (its `id`,
// with a `result` or an `error`) or an event (a `method` with its `params`), either of them
// for one attached session or for the browser itself. Fields a message may carry beyond these
// are ignored.
struct DevToolsMessage {
  std::optional<std::int64_t> id;    // answers only
  std::string method;                // events only
  nlohmann::json body;               // an answer's result or an event's params: an object
  std::optional<std::string> error;  // an answer's error message
  std::string sessionId;             // empty for the browser's own

  bool isEvent() const { return !id.has_value(); }

  // The message in the text; a failure for anything but a JSON object that is an answer with a
  // whole-number id or an event with a method name, and for params or a result that are not an
  // object.
  static Expected<DevToolsMessage> parse(std::string_view text);
};

}  // namespace Platform
