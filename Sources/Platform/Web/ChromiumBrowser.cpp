#include "Platform/Web/ChromiumBrowser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "Platform/Web/PageProfiles.h"

extern char** environ;

namespace Platform {

namespace {

constexpr const char* notStarted = "The web browser did not start.";

void closeIfOpen(int& descriptor) {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The sound server as an address Chromium's sound library reaches without the session's own
// folders: the one given, else the session's socket.
std::string soundServer(const std::string& given) {
  if (!given.empty()) return given;
  if (std::string server = variable("PULSE_SERVER"); !server.empty()) return server;
  const std::string runtime = variable("XDG_RUNTIME_DIR");
  return runtime.empty() ? std::string() : "unix:" + runtime + "/pulse/native";
}

std::vector<std::string> environment(const ChromiumBrowser::Options& options,
                                     const std::filesystem::path& profile) {
  std::vector<std::string> kept;
  const std::string path = variable("PATH");
  kept.push_back("PATH=" + (path.empty() ? std::string("/usr/bin:/bin") : path));
  kept.push_back("HOME=" + (profile / "home").string());
  if (const std::string server = soundServer(options.soundServer); !server.empty()) {
    kept.push_back("PULSE_SERVER=" + server);
  }
  // The home folder moves into the profile, so a server that wants a cookie is told where the
  // user's own is.
  std::string cookie = variable("PULSE_COOKIE");
  if (cookie.empty() && !variable("HOME").empty()) {
    const std::filesystem::path own =
        std::filesystem::path(variable("HOME")) / ".config/pulse/cookie";
    std::error_code ignored;
    if (std::filesystem::exists(own, ignored)) cookie = own.string();
  }
  if (!cookie.empty()) kept.push_back("PULSE_COOKIE=" + cookie);
  if (!options.soundSink.empty()) kept.push_back("PULSE_SINK=" + options.soundSink);
  return kept;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

std::vector<std::string> ChromiumBrowser::arguments(const Options& options,
                                                    const std::filesystem::path& profile,
                                                    bool root) {
  std::vector<std::string> arguments = {
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--disable-extensions",
      "--disable-default-apps",
      "--password-store=basic",
      "--hide-scrollbars",
      "--autoplay-policy=no-user-gesture-required",
      "--disable-background-timer-throttling",
      "--disable-backgrounding-occluded-windows",
      "--disable-renderer-backgrounding",
      "--window-size=" + std::to_string(options.width) + "," + std::to_string(options.height),
      "--user-data-dir=" + (profile / "data").string(),
      "--remote-debugging-pipe",
  };
  if (root) arguments.push_back("--no-sandbox");
  arguments.insert(arguments.end(), options.extraArguments.begin(), options.extraArguments.end());
  arguments.push_back("about:blank");
  return arguments;
}

Expected<std::unique_ptr<ChromiumBrowser>> ChromiumBrowser::launch(const Options& options,
                                                                   Handlers handlers) {
  removeLeftoverPageProfiles(options.profiles);
  auto profile = makePageProfile(options.profiles);
  if (!profile) return failed(profile.error());
  const auto giveUp = [&](int number) {
    std::error_code ignored;
    std::filesystem::remove_all(*profile, ignored);
    return failedWithSystemError(number, notStarted);
  };
  int commands[2] = {-1, -1};  // the browser reads [0] as its descriptor 3
  int messages[2] = {-1, -1};  // the browser writes [1] as its descriptor 4
  if (pipe2(commands, O_CLOEXEC) != 0) return giveUp(errno);
  if (pipe2(messages, O_CLOEXEC) != 0) {
    const int number = errno;
    closeIfOpen(commands[0]);
    closeIfOpen(commands[1]);
    return giveUp(number);
  }
  std::vector<std::string> argv = arguments(options, *profile, geteuid() == 0);
  argv.insert(argv.begin(), options.program.string());
  std::vector<std::string> env = environment(options, *profile);
  std::vector<char*> argvPointers = pointers(argv);
  std::vector<char*> envPointers = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, commands[0], 3);
  posix_spawn_file_actions_adddup2(&actions, messages[1], 4);
  // Its own chatter (about a missing session bus, mostly) is no message of ours.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that a terminal's signals for this program do not reach it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, options.program.c_str(), &actions, &attributes,
                                  argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  closeIfOpen(commands[0]);
  closeIfOpen(messages[1]);
  if (spawned != 0) {
    closeIfOpen(commands[1]);
    closeIfOpen(messages[0]);
    return giveUp(spawned);
  }
  // A browser that has gone never reads: writing to it must fail, not end this program.
  signal(SIGPIPE, SIG_IGN);
  // One that has hung never reads either: nobody waits on a full pipe; the reader writes what
  // waits once there is room, for a while, not for ever.
  fcntl(commands[1], F_SETFL, fcntl(commands[1], F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<ChromiumBrowser>(
      new ChromiumBrowser(pid, commands[1], messages[0], std::move(*profile), std::move(handlers),
                          options.commandLimit));
}

ChromiumBrowser::ChromiumBrowser(pid_t pid, int commands, int messages,
                                 std::filesystem::path profile, Handlers handlers,
                                 double commandLimit)
    : pid_(pid),
      commands_(commands),
      messages_(messages),
      profile_(std::move(profile)),
      handlers_(std::move(handlers)),
      commandLimit_(commandLimit),
      wake_(eventfd(0, EFD_CLOEXEC)),
      reader_([this] { read(); }) {}

ChromiumBrowser::~ChromiumBrowser() { end(); }

bool ChromiumBrowser::send(const nlohmann::json& command) {
  std::string text = command.dump();
  text.push_back('\0');
  const auto due = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(commandLimit_));
  std::lock_guard<std::mutex> hold(writing_);
  if (commands_ < 0) return false;
  const bool first = outgoing_.empty();
  outgoing_.push_back(Outgoing{std::move(text), 0, due});
  if (!first) return true;
  writeWaiting();
  if (commands_ < 0) return false;
  // The rest goes when the pipe has room: the reader waits for that, and for the time limit.
  if (!outgoing_.empty()) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(wake_, &one, sizeof one);
  }
  return true;
}

void ChromiumBrowser::writeWaiting() {
  while (!outgoing_.empty() && commands_ >= 0) {
    Outgoing& front = outgoing_.front();
    const ssize_t count =
        write(commands_, front.text.data() + front.written, front.text.size() - front.written);
    if (count > 0) {
      front.written += static_cast<std::size_t>(count);
      if (front.written == front.text.size()) outgoing_.pop_front();
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) return;
    // The browser closed its end: nothing more can reach it.
    closeIfOpen(commands_);
    outgoing_.clear();
  }
}

void ChromiumBrowser::read() {
  std::string reason = "The browser ended.";
  std::vector<char> buffer(1 << 16);
  bool open = true;
  while (open) {
    // While commands wait, the pipe is watched for room until the oldest one's time is up.
    int timeout = -1;
    int room = -1;
    {
      std::lock_guard<std::mutex> hold(writing_);
      if (!outgoing_.empty()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            outgoing_.front().due - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
          reason = "The browser stopped taking commands.";
          break;
        }
        timeout = static_cast<int>(left.count());
        room = commands_;
      }
    }
    pollfd watched[3] = {{messages_, POLLIN, 0}, {wake_, POLLIN, 0}, {room, POLLOUT, 0}};
    if (poll(watched, 3, timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[1].revents != 0) {
      if (ending_.load()) return;  // ending: nothing more is told
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t ignored = ::read(wake_, &count, sizeof count);
    }
    if (watched[2].revents != 0) {
      std::lock_guard<std::mutex> hold(writing_);
      writeWaiting();
    }
    if (watched[0].revents == 0) continue;
    const ssize_t count = ::read(messages_, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    open = frames_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)),
                        [&](std::string&& text) {
                          if (!open) return;
                          auto message = DevToolsMessage::parse(text);
                          if (!message) {
                            reason = message.error().sentence;
                            open = false;
                            return;
                          }
                          handlers_.message(std::move(*message));
                        });
    if (frames_.broken()) reason = "The browser sent a message over the size limit.";
  }
  {
    // The connection has ended: it takes no command from now on, even while a process the
    // browser started still holds the other end of the command pipe.
    std::lock_guard<std::mutex> hold(writing_);
    closeIfOpen(commands_);
    outgoing_.clear();
  }
  if (!ending_.load() && handlers_.closed) handlers_.closed(reason);
}

void ChromiumBrowser::end() {
  ending_.store(true);
  {
    std::lock_guard<std::mutex> hold(writing_);
    closeIfOpen(commands_);
  }
  if (wake_ >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = write(wake_, &one, sizeof one);
  }
  if (reader_.joinable()) reader_.join();
  // Asked to end first; a browser still there after 5 s is killed. It is waited for without
  // being reaped, so that its process id, which names its process group, stays its own until
  // the processes it started are ended too: left running, they would write into its profile
  // after the profile has gone.
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  siginfo_t ended{};
  while (waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         ended.si_pid == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      break;
    }
    usleep(5000);
  }
  kill(-pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  close(messages_);
  if (wake_ >= 0) close(wake_);
  std::error_code ignored;
  std::filesystem::remove_all(profile_, ignored);
}

}  // namespace Platform
