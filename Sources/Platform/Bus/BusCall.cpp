/*
 * Carries out sd-bus requests so that the calling thread gets an answer or a failure back in one
 * call. `send` queues the request with a callback, and `processUntil` then drives the connection
 * until that callback has raised its flag. Negative errno results are turned into a `Failure` with
 * a sentence along the way.
 */
#include "Platform/Bus/BusCall.h"

#include <time.h>

#include <cerrno>
#include <system_error>

namespace Platform::Bus {

namespace {

std::uint64_t monotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

}  // namespace

Failure failure(int negativeErrno, std::string sentence) {
  return Failure{std::error_code(-negativeErrno, std::system_category()), std::move(sentence)};
}

Expected<sd_bus*> connect(int (*open)(sd_bus**), const std::string& bus) {
  sd_bus* connection = nullptr;
  const int result = open(&connection);
  if (result < 0) return failed(failure(result, "There is no " + bus + "."));
  return connection;
}

// `done` is a reference because handlers run by `sd_bus_process` change it during the loop.
int processUntil(sd_bus* bus, const bool& done, std::uint64_t limit) {
  const std::uint64_t deadline = monotonicMicroseconds() + limit;
  while (!done) {
    const int result = sd_bus_process(bus, nullptr);
    if (result < 0) return result;
    // A positive result means something was handled and more may be queued, so waiting comes only
    // after a result of 0.
    if (result != 0 || done) continue;
    const std::uint64_t now = monotonicMicroseconds();
    if (now >= deadline) return -ETIMEDOUT;
    const int waited = sd_bus_wait(bus, deadline - now);
    if (waited < 0) return waited;
  }
  return 0;
}

Expected<Message> send(sd_bus* bus, sd_bus_message* request, const std::string& what,
                       std::uint64_t limit) {
  struct Answer {
    bool arrived = false;
    Message reply;
  } answer;
  const auto arrived = [](sd_bus_message* reply, void* context, sd_bus_error*) -> int {
    auto* answered = static_cast<Answer*>(context);
    answered->arrived = true;
    // The reply is only borrowed during the callback; the added reference keeps it alive until
    // `Message` drops it.
    answered->reply.message = sd_bus_message_ref(reply);
    return 0;
  };
  sd_bus_slot* slot = nullptr;
  int result = sd_bus_call_async(bus, &slot, request, arrived, &answer, limit);
  if (result < 0) return failed(failure(result, "Cannot ask " + what + "."));
  result = processUntil(bus, answer.arrived, limit);
  // Releasing the slot cancels a call still pending, so the callback cannot write to `answer`
  // after this function returns.
  sd_bus_slot_unref(slot);
  if (!answer.arrived) {
    return failed(failure(result < 0 ? result : -ETIMEDOUT, what + " did not answer."));
  }
  if (const sd_bus_error* error = sd_bus_message_get_error(answer.reply.message)) {
    const int code = sd_bus_error_get_errno(error);
    // `failure` negates its argument, so a positive code such as 13 goes in as -13 and comes out
    // as 13.
    return failed(failure(code > 0 ? -code : -EIO,
                          what + " refused: " + (error->name ? error->name : "an error") + "."));
  }
  return std::move(answer.reply);
}

}  // namespace Platform::Bus
