#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Web/DevToolsMessage.h"

namespace Platform {

// The other end of a DevTools connection: a browser that takes commands and sends answers and
// events. Everything it sends reaches `Handlers` on one thread of its own, in order; once the
// connection breaks (the browser ended, or sent something that is no message), `closed` is
// called once with the reason and nothing follows it.
class DevToolsPeer {
 public:
  struct Handlers {
    std::function<void(DevToolsMessage&&)> message;
    std::function<void(const std::string& reason)> closed;
  };

  virtual ~DevToolsPeer() = default;

  // The browser's process, whose tree plays the pages' sound.
  virtual pid_t process() const = 0;
  // Sends one command (an object with id, method, params and perhaps sessionId); any thread.
  // Never waits for a browser that does not read: one that has hung ends the connection.
  // False when the connection is broken.
  virtual bool send(const nlohmann::json& command) = 0;
};

}  // namespace Platform
