/*
 * Plays the portal's side of a screen cast: create a session, select sources, start, then hand
 * over a PipeWire descriptor. Each of the first three steps replies with a request path and then
 * emits the result as a signal from that path. The restore token seen while selecting is kept for
 * the next start, which decides whether the dialogue counts as shown and which new token to issue.
 * Calls are handled on the BusServer's thread, and a mutex guards what tests read meanwhile. The
 * script is constant and read without it.
 */
#include "Support/DBus/FakeScreenCastPortal.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace TestSupport {

namespace {

constexpr const char* root = "/org/freedesktop/portal/desktop";
constexpr const char* screenCast = "org.freedesktop.portal.ScreenCast";

// The object the answer to a request comes from, made as the portals make it.
std::string requestPath(sd_bus_message* call, const std::string& token) {
  // Skips the leading colon of the unique name, and dots become underscores because object paths
  // allow neither: ":1.42" with token "t1" gives
  // "/org/freedesktop/portal/desktop/request/1_42/t1". The client can work out this path before it
  // calls.
  std::string sender(sd_bus_message_get_sender(call) + 1);
  for (char& character : sender) {
    if (character == '.') character = '_';
  }
  return std::string(root) + "/request/" + sender + "/" + token;
}

struct Options {
  std::string handleToken;
  std::string sessionToken;
  FakeScreenCastPortal::Selection selection;
};

// Reads the a{sv} dictionary that ends the arguments of each request, so the arguments before it
// must have been read already. Keys that are absent leave their defaults, which lets a test tell
// an option not sent from one sent as zero where the field is optional. Gives a negative error
// when a value has another type than expected.
int readOptions(sd_bus_message* call, Options& options) {
  int result = sd_bus_message_enter_container(call, SD_BUS_TYPE_ARRAY, "{sv}");
  // Entering gives 1 for an entry and 0 at the end of the array; the 0 also lets the array be
  // closed below.
  while (result >= 0 &&
         (result = sd_bus_message_enter_container(call, SD_BUS_TYPE_DICT_ENTRY, "sv")) > 0) {
    const char* name = nullptr;
    result = sd_bus_message_read(call, "s", &name);
    if (result < 0) break;
    const std::string_view key(name);
    // The text points into the message, so it is copied into `options` while the call is still
    // alive.
    const char* text = nullptr;
    std::uint32_t number = 0;
    int flag = 0;
    if (key == "handle_token" || key == "session_handle_token" || key == "restore_token") {
      result = sd_bus_message_read(call, "v", "s", &text);
      if (result < 0) break;
      if (key == "handle_token") options.handleToken = text;
      if (key == "session_handle_token") options.sessionToken = text;
      if (key == "restore_token") options.selection.restoreToken = text;
    } else if (key == "types" || key == "cursor_mode" || key == "persist_mode") {
      result = sd_bus_message_read(call, "v", "u", &number);
      if (result < 0) break;
      if (key == "types") options.selection.types = number;
      if (key == "cursor_mode") options.selection.cursorMode = number;
      if (key == "persist_mode") options.selection.persistMode = number;
    } else if (key == "multiple") {
      result = sd_bus_message_read(call, "v", "b", &flag);
      options.selection.multiple = flag != 0;
    } else {
      // Even an unknown value must be stepped over, or the entry could not be left.
      result = sd_bus_message_skip(call, "v");
    }
    if (result >= 0) result = sd_bus_message_exit_container(call);
  }
  if (result >= 0) result = sd_bus_message_exit_container(call);
  return result;
}

int replyWithRequest(sd_bus_message* call, const std::string& path) {
  return sd_bus_reply_method_return(call, "o", path.c_str());
}

}  // namespace

struct FakeScreenCastHandlers {
  static int serve(sd_bus_message* call, void* context, sd_bus_error* error);
  static int property(FakeScreenCastPortal& self, sd_bus_message* call);
  static int create(FakeScreenCastPortal& self, sd_bus_message* call);
  static int select(FakeScreenCastPortal& self, sd_bus_message* call);
  static int start(FakeScreenCastPortal& self, sd_bus_message* call);
  static int openPipeWire(FakeScreenCastPortal& self, sd_bus_message* call);
};

FakeScreenCastPortal::FakeScreenCastPortal(const std::string& address, Script script)
    : script_(script) {
  // Both ends become -1 on failure, which the destructor and `pipeWireInode` can handle.
  if (pipe2(pipe_, O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
  // The last value makes the handler serve every path under the root too, as Close calls go to
  // session and request objects below it.
  server_.emplace(
      address, std::vector<BusServer::Object>{{root, &FakeScreenCastHandlers::serve, this, true}},
      std::vector<const char*>{"org.freedesktop.portal.Desktop"});
}

FakeScreenCastPortal::~FakeScreenCastPortal() {
  // Joins the serving thread first: a handler still running could otherwise hand out a pipe end
  // already closed, or a new file that had taken its number.
  server_.reset();
  for (const int end : pipe_) {
    if (end >= 0) close(end);
  }
}

FakeScreenCastPortal::Seen FakeScreenCastPortal::seen() const {
  // Copies everything under the lock, so the counts and selections belong to one moment.
  std::lock_guard guard(mutex_);
  return seen_;
}

std::uint64_t FakeScreenCastPortal::pipeWireInode() const {
  struct stat status {};
  // A descriptor passed over the bus has another number but the same inode, so a test can
  // recognise the pipe by it. Gives 0 when there is no pipe.
  return fstat(pipe_[0], &status) == 0 ? status.st_ino : 0;
}

// Sorts calls by interface and member only; the object path is not looked at, so closing any path
// below the root is counted.
int FakeScreenCastHandlers::serve(sd_bus_message* call, void* context, sd_bus_error*) {
  auto& self = *static_cast<FakeScreenCastPortal*>(context);
  if (sd_bus_message_is_method_call(call, "org.freedesktop.DBus.Properties", "Get")) {
    return property(self, call);
  }
  if (sd_bus_message_is_method_call(call, screenCast, "CreateSession")) return create(self, call);
  if (sd_bus_message_is_method_call(call, screenCast, "SelectSources")) return select(self, call);
  if (sd_bus_message_is_method_call(call, screenCast, "Start")) return start(self, call);
  if (sd_bus_message_is_method_call(call, screenCast, "OpenPipeWireRemote")) {
    return openPipeWire(self, call);
  }
  if (sd_bus_message_is_method_call(call, "org.freedesktop.portal.Session", "Close")) {
    std::lock_guard guard(self.mutex_);
    // Counted before the reply, so a client that has the answer already sees the new count.
    ++self.seen_.sessionsClosed;
    return sd_bus_reply_method_return(call, "");
  }
  if (sd_bus_message_is_method_call(call, "org.freedesktop.portal.Request", "Close")) {
    std::lock_guard guard(self.mutex_);
    ++self.seen_.requestsClosed;
    return sd_bus_reply_method_return(call, "");
  }
  return 0;
}

int FakeScreenCastHandlers::property(FakeScreenCastPortal& self, sd_bus_message* call) {
  const char* owner = nullptr;
  const char* name = nullptr;
  if (sd_bus_message_read(call, "ss", &owner, &name) < 0 || std::strcmp(owner, screenCast) != 0) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "no such interface");
  }
  const std::string_view wanted(name);
  if (wanted == "version") return sd_bus_reply_method_return(call, "v", "u", self.script_.version);
  if (wanted == "AvailableCursorModes") {
    return sd_bus_reply_method_return(call, "v", "u", self.script_.cursorModes);
  }
  // The one source type offered is the same 1 that `start` reports for its stream.
  if (wanted == "AvailableSourceTypes") return sd_bus_reply_method_return(call, "v", "u", 1u);
  return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_UNKNOWN_PROPERTY, "no such property");
}

int FakeScreenCastHandlers::create(FakeScreenCastPortal& self, sd_bus_message* call) {
  (void)self;
  Options options;
  // A handle token is required here, since both the request path and the session path are built
  // from it.
  if (readOptions(call, options) < 0 || options.handleToken.empty()) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "options");
  }
  const std::string request = requestPath(call, options.handleToken);
  std::string session = request;
  // "request" is 7 letters long and starts just after the root and its slash. With tokens "t1" and
  // "s1", "request/1_42/t1" turns into "session/1_42/t1" here and "session/1_42/s1" on the next
  // line.
  session.replace(std::strlen(root) + 1, 7, "session");
  session.replace(session.rfind('/') + 1, std::string::npos, options.sessionToken);
  // The reply goes first, so the client knows the request's path by the time the signal arrives
  // from it.
  int result = replyWithRequest(call, request);
  if (result >= 0) {
    // Code 0 means success; the 1 is the number of dictionary entries that follow.
    result = sd_bus_emit_signal(sd_bus_message_get_bus(call), request.c_str(),
                                "org.freedesktop.portal.Request", "Response", "ua{sv}", 0u, 1,
                                "session_handle", "s", session.c_str());
  }
  return result;
}

int FakeScreenCastHandlers::select(FakeScreenCastPortal& self, sd_bus_message* call) {
  const char* session = nullptr;
  Options options;
  if (sd_bus_message_read(call, "o", &session) < 0 || readOptions(call, options) < 0) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "options");
  }
  {
    std::lock_guard guard(self.mutex_);
    self.seen_.selections.push_back(options.selection);
    // Overwritten even when no token came, so one from an earlier selection cannot restore a later
    // start.
    self.selected_ = options.selection.restoreToken;
  }
  const std::string request = requestPath(call, options.handleToken);
  int result = replyWithRequest(call, request);
  if (result >= 0) {
    // Success with an empty dictionary: selecting has no result of its own to give.
    result = sd_bus_emit_signal(sd_bus_message_get_bus(call), request.c_str(),
                                "org.freedesktop.portal.Request", "Response", "ua{sv}", 0u, 0);
  }
  return result;
}

// Decides the outcome under the lock, then replies and signals without it. A known token skips the
// dialogue and grants at once; otherwise the script's choice is the answer. For example, a first
// start issues "grant-1"; selecting with that one starts without a dialogue and issues "grant-2";
// using "grant-1" again asks the person and, if granted, issues "grant-3".
int FakeScreenCastHandlers::start(FakeScreenCastPortal& self, sd_bus_message* call) {
  const char* session = nullptr;
  const char* parent = nullptr;
  Options options;
  if (sd_bus_message_read(call, "os", &session, &parent) < 0 || readOptions(call, options) < 0) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "options");
  }
  const FakeScreenCastPortal::Script& script = self.script_;
  std::uint32_t answer = 0;
  std::string token;
  {
    std::lock_guard guard(self.mutex_);
    std::vector<std::string>& tokens = self.tokens_;
    bool restored = false;
    for (auto each = tokens.begin(); each != tokens.end(); ++each) {
      if (self.selected_ && *each == *self.selected_) {
        // Removed as it is used, so it works once. The loop must stop here, since erasing makes
        // the iterator invalid.
        tokens.erase(each);
        restored = true;
        break;
      }
    }
    if (!restored) {
      // Counted whatever the choice is, and even if the script never answers.
      ++self.seen_.dialogues;
      answer = script.choice;
    }
    // Tokens go only with a grant, and only from interface version 4, the first that has them.
    if (answer == 0 && script.givesTokens && script.version >= 4) {
      token = "grant-" + std::to_string(++self.issued_);
      tokens.push_back(token);
    }
  }
  const std::string request = requestPath(call, options.handleToken);
  int result = replyWithRequest(call, request);
  // Without an answer the client still gets its request path and then waits for a signal that does
  // not come.
  if (result < 0 || !script.answersStart) return result;
  // Built piece by piece, because the dictionary's entries depend on the outcome: a refusal
  // carries the code and an empty dictionary.
  sd_bus_message* signal = nullptr;
  result = sd_bus_message_new_signal(sd_bus_message_get_bus(call), &signal, request.c_str(),
                                     "org.freedesktop.portal.Request", "Response");
  if (result >= 0) result = sd_bus_message_append(signal, "u", answer);
  if (result >= 0) result = sd_bus_message_open_container(signal, SD_BUS_TYPE_ARRAY, "{sv}");
  if (result >= 0 && answer == 0 && script.listsStreams) {
    // One stream: its node id, then 3 properties, each a name, a type and its values. The counts
    // must match what follows, as the arguments are read by them.
    result = sd_bus_message_append(signal, "{sv}", "streams", "a(ua{sv})", 1, script.node, 3,
                                   "position", "(ii)", 0, 0, "size", "(ii)", script.width,
                                   script.height, "source_type", "u", 1u);
  }
  if (result >= 0 && !token.empty()) {
    result = sd_bus_message_append(signal, "{sv}", "restore_token", "s", token.c_str());
  }
  if (result >= 0) result = sd_bus_message_close_container(signal);
  if (result >= 0) result = sd_bus_send(nullptr, signal, nullptr);
  // Sending takes its own reference, so this one is dropped whether or not the steps above
  // succeeded.
  sd_bus_message_unref(signal);
  return result;
}

int FakeScreenCastHandlers::openPipeWire(FakeScreenCastPortal& self, sd_bus_message* call) {
  const std::string& path = self.script_.pipeWireSocket;
  // sd-bus duplicates the descriptor into the reply, so the pipe end stays open here and can be
  // handed out again.
  if (path.empty()) return sd_bus_reply_method_return(call, "h", self.pipe_[0]);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte less than the field is copied; the zeroed address supplies the ending null.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0 ||
      connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The socket may exist though connecting failed, so it is closed before the error is sent.
    if (connection >= 0) close(connection);
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_FAILED, "no PipeWire daemon");
  }
  const int result = sd_bus_reply_method_return(call, "h", connection);
  // The reply holds its own duplicate, so this one can go; each call gives the client a fresh
  // connection.
  close(connection);
  return result;
}

}  // namespace TestSupport
