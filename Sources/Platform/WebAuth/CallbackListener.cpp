/*
 * Passes addresses from a second process to the listening one over a Unix socket, one line per
 * connection. Listening prepares the folder, binds the path and makes an eventfd before the object
 * exists; its constructor then starts the thread. That thread serves one connection at a time,
 * checks the peer's user and the line, and posts the address to the main queue. The eventfd is
 * watched in both of the thread's waits, so the destructor can end it at either point. Forwarding
 * is the client's end of the same exchange.
 */
#include "Platform/WebAuth/CallbackListener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "Platform/Dispatch/ThreadName.h"

namespace Platform {

namespace {

// Reads errno when called, so it must come before any other call that could change it.
tl::unexpected<Failure> systemFailure(std::string sentence) {
  return failedWithSystemError(errno, std::move(sentence));
}

std::optional<sockaddr_un> addressOf(const std::filesystem::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = socket.string();
  // The path needs room for its ending NUL: with Linux's 108-byte sun_path, 107 bytes fit and 108
  // do not.
  if (text.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

// Gives a connected descriptor that the caller must close, or -1 with errno telling why; errno is
// kept across the close for that reason.
int connected(const sockaddr_un& address) {
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return -1;
  if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
  }
  return descriptor;
}

// The folder of the socket, made when missing; it must be a folder of this user's that no one
// else may enter.
Expected<void> ownFolder(const std::filesystem::path& folder) {
  // Makes only the last folder of the path, so its parent must exist. EEXIST is no failure here,
  // since whatever is already there is examined next.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return systemFailure("The folder of the app's socket could not be made.");
  }
  struct stat status {};
  // lstat does not follow links, so a symbolic link at this path fails the S_ISDIR test even when
  // it leads to a folder.
  if (::lstat(folder.c_str(), &status) != 0) {
    return systemFailure("The folder of the app's socket could not be read.");
  }
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
    return failed(std::make_error_code(std::errc::permission_denied),
                  "The folder of the app's socket belongs to someone else.");
  }
  // A folder with mode 0755 gives 0755 & 0077 = 0055 and is narrowed to 0700; one with 0700 gives
  // 0 and is left as it is.
  if ((status.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    return systemFailure("The folder of the app's socket could not be made private.");
  }
  return {};
}

bool fromThisUser(int connection) {
  // The kernel supplies these credentials, not the peer, so the user id does not depend on
  // anything sent over the connection.
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
  return length == sizeof(credentials) && credentials.uid == ::getuid();
}

}  // namespace

std::optional<std::filesystem::path> CallbackListener::socketPath(std::string_view name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
  return std::filesystem::path(runtime) / "Tessary" / std::string(name);
}

bool CallbackListener::accepts(std::string_view line, std::string_view scheme) {
  if (line.size() > longestLine || scheme.empty()) return false;
  if (line.substr(0, scheme.size()) != scheme || line.substr(scheme.size(), 3) != "://") {
    return false;
  }
  for (const char c : line) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20; the
    // conversion lets UTF-8 text through.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

Expected<std::unique_ptr<CallbackListener>> CallbackListener::listen(
    const std::filesystem::path& socket, std::string scheme, TaskQueue& main, Receive receive) {
  const auto address = addressOf(socket);
  if (!address) {
    return failed(std::make_error_code(std::errc::filename_too_long),
                  "The path of the app's socket is too long.");
  }
  if (auto folder = ownFolder(socket.parent_path()); !folder) return failed(folder.error());
  const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listening < 0) return systemFailure("The app's socket could not be made.");
  const auto bound = [&] {
    return ::bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
  };
  if (!bound()) {
    // bind reports EADDRINUSE for any path that exists, whether or not a process still listens
    // there, so only a trial connection can tell the two apart.
    if (errno != EADDRINUSE) {
      ::close(listening);
      return systemFailure("The app's socket could not be made.");
    }
    // A socket someone still answers on belongs to a running instance; one that nobody answers
    // was left behind by an instance that ended.
    if (const int other = connected(*address); other >= 0) {
      ::close(other);
      ::close(listening);
      return failed(std::make_error_code(std::errc::address_in_use),
                    "Another instance of the app is listening.");
    }
    ::unlink(socket.c_str());
    if (!bound()) {
      ::close(listening);
      return systemFailure("The app's socket could not be made.");
    }
  }
  if (::listen(listening, 8) != 0) {
    ::close(listening);
    ::unlink(socket.c_str());
    return systemFailure("The app's socket could not listen.");
  }
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    ::close(listening);
    ::unlink(socket.c_str());
    return systemFailure("The app's socket could not listen.");
  }
  return std::unique_ptr<CallbackListener>(
      new CallbackListener(socket, listening, wake, std::move(scheme), main, std::move(receive)));
}

CallbackListener::CallbackListener(std::filesystem::path socket, int listening, int wake,
                                   std::string scheme, TaskQueue& main, Receive receive)
    : socket_(std::move(socket)),
      listening_(listening),
      wake_(wake),
      scheme_(std::move(scheme)),
      main_(main),
      receive_(std::make_shared<Receive>(std::move(receive))) {
  // Started last, once every member that run uses has its value.
  thread_ = std::thread([this] { run(); });
}

CallbackListener::~CallbackListener() {
  // Nobody reads the eventfd, so after this write it stays readable and ends the thread whether it
  // waits in run or in serve. The descriptors are closed only after the join, as the thread uses
  // them until then.
  const std::uint64_t one = 1;
  (void)::write(wake_, &one, sizeof(one));
  thread_.join();
  ::close(listening_);
  ::close(wake_);
  ::unlink(socket_.c_str());
}

void CallbackListener::run() {
  nameCurrentThread("Tessary callbacks");
  while (true) {
    pollfd watched[2] = {{listening_, POLLIN, 0}, {wake_, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watched[1].revents != 0) return;
    if ((watched[0].revents & POLLIN) == 0) continue;
    // Non-blocking, so that neither accepting a connection that has vanished since the poll nor a
    // later read can hold the thread where the wake descriptor is not watched.
    const int connection = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) continue;
    if (fromThisUser(connection)) serve(connection);
    ::close(connection);
  }
}

void CallbackListener::serve(int connection) {
  std::string line;
  char buffer[1024];
  // One deadline covers the whole line; sending it in small pieces does not extend the time.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(lineMilliseconds);
  // One read adds at most 1024 bytes, so the text never grows beyond 8192 + 1024 = 9216 bytes,
  // even when no newline comes.
  while (line.find('\n') == std::string::npos && line.size() <= longestLine) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return;
    pollfd watched[2] = {{connection, POLLIN, 0}, {wake_, POLLIN, 0}};
    if (::poll(watched, 2, static_cast<int>(left)) <= 0 || watched[1].revents != 0) return;
    const ssize_t count = ::read(connection, buffer, sizeof(buffer));
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (count <= 0) break;
    line.append(buffer, static_cast<std::size_t>(count));
  }
  const auto end = line.find('\n');
  if (end == std::string::npos && line.size() > longestLine) return;
  line.resize(std::min(end, line.size()));
  if (!accepts(line, scheme_)) return;
  // The task shares ownership of the receiver, so one still queued when the listener is destroyed
  // can run without touching the listener.
  main_.async(
      [receive = receive_, line = std::move(line)]() mutable { (*receive)(std::move(line)); });
}

Expected<void> forwardCallback(const std::filesystem::path& socket, std::string_view address) {
  const auto where = addressOf(socket);
  if (!where) {
    return failed(std::make_error_code(std::errc::filename_too_long),
                  "The path of the app's socket is too long.");
  }
  const int connection = connected(*where);
  if (connection < 0) return systemFailure("The running app could not be reached.");
  std::string line(address);
  line += '\n';
  std::size_t sent = 0;
  while (sent < line.size()) {
    // send may take only part of the line, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an EPIPE error instead of a SIGPIPE that could end the process.
    const ssize_t count = ::send(connection, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Built before the close, so that it reports the errno of send.
      const auto failure = systemFailure("The address could not be handed to the running app.");
      ::close(connection);
      return failure;
    }
    sent += static_cast<std::size_t>(count);
  }
  ::close(connection);
  return {};
}

}  // namespace Platform
