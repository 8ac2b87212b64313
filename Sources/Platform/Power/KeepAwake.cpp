#include "Platform/Power/KeepAwake.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <utility>

namespace Platform {

namespace {

constexpr std::uint64_t callLimit = 1'000'000;  // microseconds

std::uint64_t monotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

Failure failure(int negativeErrno, std::string sentence) {
  return Failure{std::error_code(-negativeErrno, std::system_category()), std::move(sentence)};
}

// Owns one reference to a message.
struct Message {
  sd_bus_message* message = nullptr;
  Message() = default;
  Message(Message&& other) noexcept : message(std::exchange(other.message, nullptr)) {}
  Message& operator=(Message&&) = delete;
  ~Message() { sd_bus_message_unref(message); }
};

// Sends a method call and waits for its answer, however far the connection still is from
// ready, for at most `callLimit`. An error answer is a failure too.
Expected<Message> call(sd_bus* bus, const char* destination, const char* path,
                       const char* interface, const char* member, const std::string& what,
                       const auto&... arguments) {
  Message request;
  int result =
      sd_bus_message_new_method_call(bus, &request.message, destination, path, interface, member);
  if (result >= 0) result = sd_bus_message_append(request.message, arguments...);
  if (result < 0) return failed(failure(result, "Cannot ask " + what + "."));

  struct Answer {
    bool arrived = false;
    Message reply;
  } answer;
  const auto arrived = [](sd_bus_message* reply, void* context, sd_bus_error*) -> int {
    auto* answered = static_cast<Answer*>(context);
    answered->arrived = true;
    answered->reply.message = sd_bus_message_ref(reply);
    return 0;
  };
  sd_bus_slot* slot = nullptr;
  result = sd_bus_call_async(bus, &slot, request.message, arrived, &answer, callLimit);
  if (result < 0) return failed(failure(result, "Cannot ask " + what + "."));
  const std::uint64_t deadline = monotonicMicroseconds() + callLimit;
  while (!answer.arrived && result >= 0) {
    result = sd_bus_process(bus, nullptr);
    if (result != 0 || answer.arrived) continue;
    const std::uint64_t now = monotonicMicroseconds();
    if (now >= deadline) {
      result = -ETIMEDOUT;
      break;
    }
    result = sd_bus_wait(bus, deadline - now);
  }
  sd_bus_slot_unref(slot);
  if (!answer.arrived) {
    return failed(failure(result < 0 ? result : -ETIMEDOUT, what + " did not answer."));
  }
  if (const sd_bus_error* error = sd_bus_message_get_error(answer.reply.message)) {
    const int code = sd_bus_error_get_errno(error);
    return failed(failure(code > 0 ? -code : -EIO,
                          what + " refused: " + (error->name ? error->name : "an error") + "."));
  }
  return std::move(answer.reply);
}

using Opener = int (*)(sd_bus**);

Expected<sd_bus*> connect(Opener open, const std::string& bus) {
  sd_bus* connection = nullptr;
  const int result = open(&connection);
  if (result < 0) return failed(failure(result, "There is no " + bus + "."));
  return connection;
}

// Logind's sleep and idle inhibitor: a descriptor whose closing ends it.
Expected<int> inhibitSleep(std::string_view application, std::string_view reason) {
  const auto bus = connect(sd_bus_open_system, "system bus");
  if (!bus) return failed(bus.error());
  const std::string who(application);
  const std::string why(reason);
  const auto reply = call(*bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                          "org.freedesktop.login1.Manager", "Inhibit", "The login manager", "ssss",
                          "sleep:idle", who.c_str(), why.c_str(), "block");
  Expected<int> descriptor = failed(std::error_code(EIO, std::system_category()),
                                    "The login manager handed out no inhibitor.");
  if (reply) {
    int received = -1;
    if (sd_bus_message_read(reply->message, "h", &received) >= 0) {
      const int kept = fcntl(received, F_DUPFD_CLOEXEC, 3);
      if (kept >= 0) descriptor = kept;
    }
  } else {
    descriptor = failed(reply.error());
  }
  sd_bus_close_unref(*bus);
  return descriptor;
}

}  // namespace

KeepAwake::KeepAwake(std::string_view application, std::string_view reason) {
  if (auto sleep = inhibitSleep(application, reason)) {
    sleepInhibitor_ = *sleep;
  } else {
    skipped_.push_back(sleep.error());
  }

  auto session = connect(sd_bus_open_user, "session bus");
  if (!session) {
    skipped_.push_back(session.error());
    return;
  }
  const std::string who(application);
  const std::string why(reason);
  const auto reply = call(*session, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                          "org.freedesktop.ScreenSaver", "Inhibit", "The screen saver", "ss",
                          who.c_str(), why.c_str());
  std::uint32_t cookie = 0;
  if (reply && sd_bus_message_read(reply->message, "u", &cookie) >= 0) {
    screenSaverCookie_ = cookie;
    session_ = *session;
    return;
  }
  skipped_.push_back(reply ? Failure{std::error_code(EIO, std::system_category()),
                                     "The screen saver handed out no cookie."}
                           : reply.error());
  sd_bus_close_unref(*session);
}

KeepAwake::~KeepAwake() {
  if (sleepInhibitor_ >= 0) ::close(sleepInhibitor_);
  if (session_ != nullptr) {
    // The answer is awaited (briefly) so that the inhibition has ended when this returns.
    (void)call(session_, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
               "org.freedesktop.ScreenSaver", "UnInhibit", "The screen saver", "u",
               *screenSaverCookie_);
    sd_bus_close_unref(session_);
  }
}

}  // namespace Platform
