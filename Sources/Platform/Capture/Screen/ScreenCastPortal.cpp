/*
 * Obtains a monitor's screen cast over D-Bus in four ordered steps: create a session, select its
 * source, start it, and fetch a PipeWire descriptor. `start` drives them through
 * `ScreenCastSteps`, which writes the handle, stream, restore token and descriptor into the
 * `ScreenCastSession`. The first three steps go through `request`, which sends a call and then
 * runs the bus until a Response signal fills a local `Response`; the last is a plain call whose
 * reply holds the answer. A failed step returns early, and the session's destructor then closes
 * what had been gained.
 */
#include "Platform/Capture/Screen/ScreenCastPortal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "Platform/Bus/BusCall.h"

namespace Platform {

namespace {

constexpr const char* portal = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* screenCast = "org.freedesktop.portal.ScreenCast";
constexpr const char* what = "The screen-cast portal";

constexpr std::uint32_t monitors = 1;
// Serves twice: as the bit looked for in AvailableCursorModes and as the value sent for
// cursor_mode.
constexpr std::uint32_t pointerEmbedded = 2;
constexpr std::uint32_t persistentGrant = 2;
// The first version that keeps grants and takes restore tokens.
constexpr std::uint32_t grantsKept = 4;

tl::unexpected<Failure> failure(std::errc code, std::string sentence) {
  return failed(std::make_error_code(code), std::move(sentence));
}

tl::unexpected<Failure> outOfForm() {
  return failure(std::errc::protocol_error, "The screen-cast portal answered out of form.");
}

// A failed call: an unanswered one is a time-out, a refused one a refusal; a bus without the
// portal, or no bus, is no device; any other error answer is out of form.
tl::unexpected<Failure> callFailed(const Failure& failed) {
  const std::error_code& code = failed.code;
  if (code == std::errc::timed_out) {
    return failure(std::errc::timed_out, "The screen-cast portal did not answer.");
  }
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
    return failure(std::errc::permission_denied, "The desktop did not allow the screen cast.");
  }
  if (code == std::errc::host_unreachable || code == std::errc::no_such_device_or_address ||
      code == std::errc::connection_refused || code == std::errc::not_connected ||
      code == std::errc::no_such_file_or_directory || code == std::errc::connection_reset) {
    return failure(std::errc::no_such_device, "There is no screen-cast portal.");
  }
  return failure(std::errc::protocol_error, failed.sentence);
}

// Reads a dictionary of variants ("a{sv}"), handing each entry's name and the message, placed
// at the variant, to `each`; an entry `each` does not read (returns 0 without reading) is
// skipped. A negative result of `each` ends the reading with that result.
int readOptions(sd_bus_message* message,
                const std::function<int(std::string_view, sd_bus_message*)>& each) {
  // A zero here means that no dictionary was entered, so it becomes an error; in the loop below a
  // zero merely marks the end of the entries.
  int result = sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, "{sv}");
  if (result <= 0) return result < 0 ? result : -EBADMSG;
  while ((result = sd_bus_message_enter_container(message, SD_BUS_TYPE_DICT_ENTRY, "sv")) > 0) {
    const char* name = nullptr;
    result = sd_bus_message_read(message, "s", &name);
    if (result < 0) return result;
    result = each(name, message);
    if (result < 0) return result;
    // The variant has to be used up either way, since sd-bus refuses to leave a container that
    // still has unread content.
    if (result == 0 && (result = sd_bus_message_skip(message, "v")) < 0) return result;
    result = sd_bus_message_exit_container(message);
    if (result < 0) return result;
  }
  if (result < 0) return result;
  return sd_bus_message_exit_container(message);
}

// Reads a variant of the given one-value type into `value`: 1 when it was of that type, 0
// (nothing read) when of another.
template <class Value>
int readVariant(sd_bus_message* message, const char* type, Value* value) {
  // Checking the type consumes nothing, so after a 0 the caller may try another type on the same
  // variant, as `create` does. A string read here points into the message and has to be copied
  // while the message lives.
  const int holds = sd_bus_message_verify_type(message, SD_BUS_TYPE_VARIANT, type);
  if (holds <= 0) return holds;
  return sd_bus_message_read(message, "v", type, value) < 0 ? -EBADMSG : 1;
}

// Gives the same results as `readVariant`. On another type both numbers keep their values, so a
// stream's position or size stays 0.
int readPair(sd_bus_message* message, int& first, int& second) {
  const int holds = sd_bus_message_verify_type(message, SD_BUS_TYPE_VARIANT, "(ii)");
  if (holds <= 0) return holds;
  return sd_bus_message_read(message, "v", "(ii)", &first, &second) < 0 ? -EBADMSG : 1;
}

// The answer to one request: the Response signal on the request's object.
struct Response {
  // The condition `request` waits on. It is set even when the signal cannot be read, so that a
  // malformed answer ends the wait at once instead of running into the limit.
  bool arrived = false;
  std::uint32_t code = 0;
  Bus::Message results;  // read up to the results' dictionary
  bool readable = false;
};

// Runs while the bus is being processed, for either of the matches `request` may hold. Only the
// first signal counts, so results already held are not overwritten. The message is referenced
// because sd-bus gives up its own reference after the callback, while the results are read later.
int responded(sd_bus_message* signal, void* context, sd_bus_error*) {
  auto& response = *static_cast<Response*>(context);
  if (response.arrived) return 0;
  response.arrived = true;
  response.readable = sd_bus_message_read(signal, "u", &response.code) >= 0;
  response.results.message = sd_bus_message_ref(signal);
  return 0;
}

// Owns a match on the bus.
struct Match {
  sd_bus_slot* slot = nullptr;
  Match() = default;
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;
  // Dropping the slot removes the match, after which `responded` is no longer called with its
  // context. A null slot, from a match that was not made, is accepted.
  ~Match() { sd_bus_slot_unref(slot); }
};

// The object a request's answer is sent from, as the portal makes it out of our name and token.
std::string requestPath(sd_bus* bus, const std::string& token) {
  // For the unique name ":1.42" and the token "tessary700_1" the path ends in
  // "/request/1_42/tessary700_1". An empty result means that the bus gave no name.
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(bus, &unique) < 0 || unique == nullptr) return {};
  std::string sender(unique[0] == ':' ? unique + 1 : unique);
  for (char& character : sender) {
    if (character == '.') character = '_';
  }
  return std::string(portalPath) + "/request/" + sender + "/" + token;
}

}  // namespace

// Carries one `start` through its steps. It refers to the session without owning it, so it must
// not outlive it, and as a friend it fills the private fields directly.
struct ScreenCastSteps {
  ScreenCastSession& session;
  ScreenCastSession::Limits limits;
  unsigned requests = 0;

  Expected<Bus::Message> newCall(const char* path, const char* interface, const char* member) {
    Bus::Message call;
    const int result = sd_bus_message_new_method_call(session.bus_, &call.message, portal, path,
                                                      interface, member);
    if (result < 0) return failed(Bus::failure(result, "Cannot ask the screen-cast portal."));
    return call;
  }

  // A property of the portal's screen casts; none when it cannot be read.
  std::optional<std::uint32_t> property(const char* name) {
    // The cause of a failure is dropped, because `selectMonitor` treats an unreadable property as
    // a feature the portal lacks and goes on without it.
    auto call = newCall(portalPath, "org.freedesktop.DBus.Properties", "Get");
    if (!call || sd_bus_message_append(call->message, "ss", screenCast, name) < 0) {
      return std::nullopt;
    }
    auto reply = Bus::send(session.bus_, call->message, what, limits.answer);
    std::uint32_t value = 0;
    if (!reply || sd_bus_message_read(reply->message, "v", "u", &value) < 0) return std::nullopt;
    return value;
  }

  // Makes one request: appends the method's own arguments with `arguments`, then the options
  // with the request's token and `options`; waits up to `limit` for the answer and gives its
  // results, read up to their dictionary.
  Expected<Bus::Message> request(const char* member,
                                 const std::function<int(sd_bus_message*)>& arguments,
                                 const std::function<int(sd_bus_message*)>& options,
                                 std::uint64_t limit) {
    // The process and the counter keep the tokens, and so the answer paths, of one session's
    // requests apart: the second request of process 700 uses "tessary700_2".
    const std::string token =
        "tessary" + std::to_string(getpid()) + "_" + std::to_string(++requests);
    const std::string path = requestPath(session.bus_, token);
    if (path.empty()) return failure(std::errc::no_such_device, "There is no session bus.");
    // Declared before the matches and so destroyed after them: their slots hold its address.
    Response response;
    Match match;
    // The match is made before the call is sent, since a Response that came before anyone listened
    // would be lost and the wait would run to its limit.
    int result =
        sd_bus_match_signal(session.bus_, &match.slot, portal, path.c_str(),
                            "org.freedesktop.portal.Request", "Response", responded, &response);
    if (result < 0) return callFailed(Bus::failure(result, "Cannot ask the screen-cast portal."));
    auto call = newCall(portalPath, screenCast, member);
    if (!call) return failed(call.error());
    sd_bus_message* message = call->message;
    // Arguments come first and the options dictionary last, in the order of the method's
    // signature. Once a result is negative the remaining appends are skipped, so the first error
    // is the one reported.
    result = arguments(message);
    if (result >= 0) result = sd_bus_message_open_container(message, SD_BUS_TYPE_ARRAY, "{sv}");
    if (result >= 0) {
      result = sd_bus_message_append(message, "{sv}", "handle_token", "s", token.c_str());
    }
    if (result >= 0) result = options(message);
    if (result >= 0) result = sd_bus_message_close_container(message);
    if (result < 0) return failed(Bus::failure(result, "Cannot ask the screen-cast portal."));
    auto reply = Bus::send(session.bus_, message, what, limits.answer);
    if (!reply) return callFailed(reply.error());
    // A portal older than the request path's rule answers on an object of its choosing.
    const char* handle = nullptr;
    // The handle points into the reply, which lives to the end of this method, so it is still
    // valid for `abandon`.
    if (sd_bus_message_read(reply->message, "o", &handle) < 0) return outOfForm();
    Match own;
    if (path != handle) {
      result =
          sd_bus_match_signal(session.bus_, &own.slot, portal, handle,
                              "org.freedesktop.portal.Request", "Response", responded, &response);
      if (result < 0) return callFailed(Bus::failure(result, what));
    }
    result = Bus::processUntil(session.bus_, response.arrived, limit);
    // The flag decides, not the result: an answer that did arrive is used whatever the processing
    // returned.
    if (!response.arrived) {
      abandon(handle);
      if (result == -ETIMEDOUT) {
        return failure(std::errc::timed_out, "The screen-cast portal did not answer.");
      }
      return callFailed(Bus::failure(result, what));
    }
    if (!response.readable) return outOfForm();
    // Both refusals carry the same error code and differ only in their sentence, so a caller that
    // looks at the code sees one case.
    if (response.code == 1) {
      return failure(std::errc::permission_denied, "The screen cast was refused.");
    }
    if (response.code != 0) {
      return failure(std::errc::permission_denied, "The desktop did not allow the screen cast.");
    }
    // `responded` has read only the leading number, so the message now stands at the dictionary,
    // where `readOptions` expects it.
    return std::move(response.results);
  }

  // Closes a request left unanswered, so that no dialogue stays open for it.
  void abandon(const char* handle) {
    // Best effort: no reply is asked for and errors are ignored, since the caller is already
    // returning a failure. The flush pushes the message out now, as nothing may process this bus
    // again.
    auto call = newCall(handle, "org.freedesktop.portal.Request", "Close");
    if (!call) return;
    sd_bus_message_set_expect_reply(call->message, 0);
    sd_bus_send(session.bus_, call->message, nullptr);
    sd_bus_flush(session.bus_);
  }

  int appendSession(sd_bus_message* message) const {
    return sd_bus_message_append(message, "o", session.handle_.c_str());
  }

  Expected<void> create() {
    // This token names the session, not a request, and carries no counter; `request` adds its own
    // handle_token beside it.
    const std::string token = "tessary" + std::to_string(getpid());
    auto results = request(
        "CreateSession", [](sd_bus_message*) { return 0; },
        [&token](sd_bus_message* message) {
          return sd_bus_message_append(message, "{sv}", "session_handle_token", "s", token.c_str());
        },
        limits.answer);
    if (!results) return failed(results.error());
    const int read =
        readOptions(results->message, [this](std::string_view name, sd_bus_message* m) {
          if (name != "session_handle") return 0;
          const char* handle = nullptr;
          // The handle is accepted as a plain string or as an object path. It is copied into the
          // session because its text lives in the message.
          int got = readVariant(m, "s", &handle);
          if (got == 0) got = readVariant(m, "o", &handle);
          if (got > 0) session.handle_ = handle;
          return got;
        });
    // Without a handle nothing can go on: each later step passes it, and the destructor needs it
    // to close the session.
    if (read < 0 || session.handle_.empty()) return outOfForm();
    return {};
  }

  Expected<void> selectMonitor(const std::string& restoreToken) {
    // Both properties are read before the request is built, and either may be missing. A missing
    // one only leaves its options out; it does not fail the step.
    const std::optional<std::uint32_t> version = property("version");
    const std::optional<std::uint32_t> pointers = property("AvailableCursorModes");
    const bool keepsGrants = version && *version >= grantsKept;
    auto results = request(
        "SelectSources", [this](sd_bus_message* message) { return appendSession(message); },
        [&](sd_bus_message* message) {
          int result = sd_bus_message_append(message, "{sv}{sv}", "types", "u", monitors,
                                             "multiple", "b", 0);
          // The modes are a set of bits: an answer of 3 contains 2 and the option is sent, while
          // an answer of 1 does not and the portal's default stays.
          if (result >= 0 && pointers && (*pointers & pointerEmbedded) != 0) {
            result = sd_bus_message_append(message, "{sv}", "cursor_mode", "u", pointerEmbedded);
          }
          if (result >= 0 && keepsGrants) {
            result = sd_bus_message_append(message, "{sv}", "persist_mode", "u", persistentGrant);
          }
          // The token goes only to a portal that keeps grants; an older one gets neither this
          // option nor persist_mode.
          if (result >= 0 && keepsGrants && !restoreToken.empty()) {
            result =
                sd_bus_message_append(message, "{sv}", "restore_token", "s", restoreToken.c_str());
          }
          return result;
        },
        limits.answer);
    if (!results) return failed(results.error());
    return {};
  }

  Expected<void> startCast() {
    // This request waits for `limits.choice` rather than `limits.answer`, because a person may be
    // deciding meanwhile.
    auto results = request(
        "Start",
        [this](sd_bus_message* message) {
          int result = appendSession(message);
          if (result >= 0) result = sd_bus_message_append(message, "s", "");
          return result;
        },
        [](sd_bus_message*) { return 0; }, limits.choice);
    if (!results) return failed(results.error());
    bool streamed = false;
    const int read = readOptions(results->message, [&](std::string_view name, sd_bus_message* m) {
      if (name == "restore_token") {
        const char* token = nullptr;
        const int got = readVariant(m, "s", &token);
        if (got > 0) session.restoreToken_ = token;
        return got;
      }
      if (name != "streams") return 0;
      // A "streams" entry of another type gives 0 and is skipped by `readOptions`; `streamed` then
      // stays false and the answer is rejected below.
      const int holds = sd_bus_message_verify_type(m, SD_BUS_TYPE_VARIANT, "a(ua{sv})");
      if (holds <= 0) return holds;
      return readStreams(m, streamed);
    });
    // A missing restore token is no error, but a missing stream is, as there would be no node to
    // connect to.
    if (read < 0 || !streamed) return outOfForm();
    return {};
  }

  // The first stream of the list; the portal was asked for one.
  int readStreams(sd_bus_message* m, bool& streamed) {
    int result = sd_bus_message_enter_container(m, SD_BUS_TYPE_VARIANT, "a(ua{sv})");
    if (result >= 0) result = sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "(ua{sv})");
    // Streams after the first are still read to their end, because the array can be left only once
    // it is used up. A zero from entering means that the list is finished.
    while (result >= 0 &&
           (result = sd_bus_message_enter_container(m, SD_BUS_TYPE_STRUCT, "ua{sv}")) > 0) {
      ScreenCastSession::Stream stream;
      result = sd_bus_message_read(m, "u", &stream.node);
      if (result >= 0) {
        result = readOptions(m, [&stream](std::string_view name, sd_bus_message* each) {
          if (name == "position") return readPair(each, stream.x, stream.y);
          if (name == "size") return readPair(each, stream.width, stream.height);
          return 0;
        });
      }
      if (result >= 0) result = sd_bus_message_exit_container(m);
      if (result >= 0 && !streamed) {
        session.stream_ = stream;
        streamed = true;
      }
    }
    // Two exits, one for the array and one for the variant around it, in reverse order of
    // entering.
    if (result >= 0) result = sd_bus_message_exit_container(m);
    if (result >= 0) result = sd_bus_message_exit_container(m);
    // The 1 tells `readOptions` that the variant was read; a 0 would make it skip a variant that
    // is already used up.
    return result < 0 ? result : 1;
  }

  Expected<void> openPipeWire() {
    auto call = newCall(portalPath, screenCast, "OpenPipeWireRemote");
    if (!call) return failed(call.error());
    // The 0 is the number of entries, which makes an empty options dictionary.
    if (appendSession(call->message) < 0 || sd_bus_message_append(call->message, "a{sv}", 0) < 0) {
      return failure(std::errc::no_such_device, "Cannot ask the screen-cast portal.");
    }
    auto reply = Bus::send(session.bus_, call->message, what, limits.answer);
    if (!reply) return callFailed(reply.error());
    int descriptor = -1;
    if (sd_bus_message_read(reply->message, "h", &descriptor) < 0 || descriptor < 0) {
      return outOfForm();
    }
    // The descriptor belongs to the reply and is closed with it, so the session keeps a duplicate.
    // The 3 keeps the duplicate clear of the standard streams, and the flag keeps it out of
    // programs started later.
    session.pipeWire_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    if (session.pipeWire_ < 0) {
      return failedWithSystemError(errno, "The PipeWire connection could not be kept.");
    }
    return {};
  }
};

Expected<std::unique_ptr<ScreenCastSession>> ScreenCastSession::start(
    const std::string& restoreToken, Limits limits) {
  // Owned from the beginning, so that each early return below runs the destructor on whatever part
  // has been set up.
  std::unique_ptr<ScreenCastSession> session(new ScreenCastSession);
  const auto bus = Bus::connect(sd_bus_open_user, "session bus");
  if (!bus) return failure(std::errc::no_such_device, "There is no session bus.");
  session->bus_ = *bus;
  ScreenCastSteps steps{*session, limits};
  // The order matters: selecting and starting need the handle from `create`, and the PipeWire
  // connection is asked for once the cast has started.
  if (auto made = steps.create(); !made) return failed(made.error());
  if (auto chosen = steps.selectMonitor(restoreToken); !chosen) return failed(chosen.error());
  if (auto started = steps.startCast(); !started) return failed(started.error());
  if (auto opened = steps.openPipeWire(); !opened) return failed(opened.error());
  return session;
}

ScreenCastSession::~ScreenCastSession() {
  // Closed only if `takePipeWire` has not handed it out.
  if (pipeWire_ >= 0) ::close(pipeWire_);
  // The bus is null when `start` could not connect; there is then nothing to tell the portal.
  if (bus_ == nullptr) return;
  if (!handle_.empty()) {
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_, &call, portal, handle_.c_str(),
                                       "org.freedesktop.portal.Session", "Close") >= 0) {
      sd_bus_message_set_expect_reply(call, 0);
      sd_bus_send(bus_, call, nullptr);
    }
    sd_bus_message_unref(call);
  }
  // The Close sent above may still be queued, so the bus is flushed before it is closed.
  sd_bus_flush_close_unref(bus_);
}

// The -1 left behind keeps the destructor from closing a descriptor the caller now owns.
int ScreenCastSession::takePipeWire() { return std::exchange(pipeWire_, -1); }

}  // namespace Platform
