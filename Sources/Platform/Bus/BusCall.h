#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>
#include <utility>

#include "Platform/Base/Failure.h"

namespace Platform::Bus {

// No call on a message bus waits longer than this for its answer, so a stuck bus cannot hold
// its caller up for long.
constexpr std::uint64_t callLimit = 1'000'000;  // microseconds

// Owns one reference to a message.
struct Message {
  sd_bus_message* message = nullptr;
  Message() = default;
  Message(Message&& other) noexcept : message(std::exchange(other.message, nullptr)) {}
  Message& operator=(Message&&) = delete;
  ~Message() { sd_bus_message_unref(message); }
};

// A failure from an sd-bus result (a negative errno value) and the sentence for it.
Failure failure(int negativeErrno, std::string sentence);

// Opens a bus with `open` (sd_bus_open_system, sd_bus_open_user); `bus` names it in the
// failure ("system bus").
Expected<sd_bus*> connect(int (*open)(sd_bus**), const std::string& bus);

// Handles the connection's messages until `done` turns true or `limit` microseconds have
// passed: 0, else a negative errno value (-ETIMEDOUT when the time ran out).
int processUntil(sd_bus* bus, const bool& done, std::uint64_t limit);

// Sends a prepared method call and waits for its answer, however far the connection still is
// from ready, for at most `limit` microseconds. An error answer is a failure too; `what` names
// the service in the failures ("The login manager").
Expected<Message> send(sd_bus* bus, sd_bus_message* request, const std::string& what,
                       std::uint64_t limit = callLimit);

// Calls a method with the arguments of an sd-bus signature and waits for its answer as `send`.
template <class... Arguments>
Expected<Message> call(sd_bus* bus, const char* destination, const char* path,
                       const char* interface, const char* member, const std::string& what,
                       const Arguments&... arguments) {
  Message request;
  int result =
      sd_bus_message_new_method_call(bus, &request.message, destination, path, interface, member);
  if (result >= 0) result = sd_bus_message_append(request.message, arguments...);
  if (result < 0) return failed(failure(result, "Cannot ask " + what + "."));
  return send(bus, request.message, what);
}

}  // namespace Platform::Bus
