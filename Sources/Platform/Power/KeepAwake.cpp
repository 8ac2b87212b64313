/*
 * Takes up to two inhibitions in the constructor and gives them back in the destructor. The login
 * manager's is a file descriptor that stands alone once received, so its bus connection is closed
 * at once. The screen saver's is a cookie tied to the session connection, which therefore stays
 * open for the object's life. A failure of either is recorded and does not prevent the other.
 */
#include "Platform/Power/KeepAwake.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "Platform/Bus/BusCall.h"

namespace Platform {

namespace {

using Bus::call;
using Bus::connect;

// Logind's inhibitor of `what` ("sleep:idle", "idle"): a descriptor whose closing ends it.
Expected<int> inhibitSleep(const char* what, std::string_view application,
                           std::string_view reason) {
  const auto bus = connect(sd_bus_open_system, "system bus");
  if (!bus) return failed(bus.error());
  const std::string who(application);
  const std::string why(reason);
  const auto reply = call(*bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                          "org.freedesktop.login1.Manager", "Inhibit", "The login manager", "ssss",
                          what, who.c_str(), why.c_str(), "block");
  // Starts as a failure, so a reply whose descriptor cannot be read or duplicated reports this
  // error.
  Expected<int> descriptor = failed(std::error_code(EIO, std::system_category()),
                                    "The login manager handed out no inhibitor.");
  if (reply) {
    int received = -1;
    if (sd_bus_message_read(reply->message, "h", &received) >= 0) {
      // The descriptor read belongs to the message, so a duplicate is needed to outlive it.
      // Close-on-exec keeps a started program from holding the inhibitor open, and the minimum of
      // 3 stays clear of the standard streams.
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

KeepAwake::KeepAwake(std::string_view application, std::string_view reason, Hold hold) {
  const char* what = hold == Hold::idle ? "idle" : "sleep:idle";
  if (auto sleep = inhibitSleep(what, application, reason)) {
    sleepInhibitor_ = *sleep;
  } else {
    skipped_.push_back(sleep.error());
  }
  // The display was not asked for here, so `holdsDisplay` is false without an entry in `skipped_`.
  if (hold == Hold::idle) return;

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
    // Cookie and session are set together; the destructor relies on this when it reads the cookie
    // after checking only the session.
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
