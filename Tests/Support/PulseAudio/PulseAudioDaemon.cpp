/*
 * Runs a pulseaudio child process whose files and socket all lie in the temporary folder, and
 * talks to it as a client to load further modules. The constructor redirects the client cookie and
 * starts the daemon, which counts as ready once its socket takes a connection. Problems on the way
 * are kept as text in failure_, with the daemon's log where there is one, and nothing is thrown
 * for them. The destructor ends the child before the folder with its log and socket is removed.
 */
#include "Support/PulseAudio/PulseAudioDaemon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "Support/ChildProcess.h"

namespace TestSupport {

namespace {

// Searches the folders of PATH in order, as a shell does, and gives the first executable match, or
// an empty string when there is none.
std::string executable(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Connecting proves more than the socket file's existence: a socket that is bound but not yet
// listening refuses the connection.
bool accepts(const std::string& socketPath) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// server_ is built from folder_, which must therefore stay declared before it. PULSE_COOKIE
// belongs to the whole process, so its former value is kept for the destructor; no value means it
// was unset.
PulseAudioDaemon::PulseAudioDaemon(std::string sink, int rate)
    : sink_(std::move(sink)), rate_(rate), server_("unix:" + (folder_ / "native").string()) {
  if (const char* cookie = std::getenv("PULSE_COOKIE")) previousCookie_ = cookie;
  setenv("PULSE_COOKIE", (folder_ / "client-cookie").c_str(), 1);
  start();
}

PulseAudioDaemon::~PulseAudioDaemon() {
  stop();
  if (previousCookie_) {
    setenv("PULSE_COOKIE", previousCookie_->c_str(), 1);
  } else {
    unsetenv("PULSE_COOKIE");
  }
}

void PulseAudioDaemon::start() {
  const std::string program = executable("pulseaudio");
  if (program.empty()) {
    failure_ = "pulseaudio is not installed";
    return;
  }
  const std::filesystem::path home = folder_.path();
  for (const char* folder : {"runtime", "state", "config"}) {
    std::filesystem::create_directories(home / folder);
    std::filesystem::permissions(home / folder, std::filesystem::perms::owner_all);
  }
  const std::string socketPath = (home / "native").string();
  const std::string log = (home / "daemon.log").string();

  // "-n" skips the default startup script, so the modules given with "-L" are the ones loaded at
  // the start. Without "--daemonize=no" the daemon would detach and pid_ would no longer be its
  // process; without the idle time of -1 it could quit while no client is connected.
  std::vector<std::string> arguments{
      program,
      "-n",
      "--daemonize=no",
      "--exit-idle-time=-1",
      "--use-pid-file=no",
      "--system=no",
      "--realtime=no",
      "--high-priority=no",
      "--disable-shm=yes",
      "--log-target=stderr",
      "-L",
      "module-null-sink sink_name=" + sink_ + " rate=" + std::to_string(rate_) +
          " format=float32le channels=2",
      "-L",
      "module-native-protocol-unix socket=" + socketPath + " auth-anonymous=1"};
  std::vector<std::string> environment{"PATH=/usr/bin:/bin",
                                       "HOME=" + home.string(),
                                       "XDG_RUNTIME_DIR=" + home.string(),
                                       "PULSE_RUNTIME_PATH=" + (home / "runtime").string(),
                                       "PULSE_STATE_PATH=" + (home / "state").string(),
                                       "XDG_CONFIG_HOME=" + (home / "config").string()};
  // The daemon ends with the test program, however that ends.
  pid_ = startChild(std::move(arguments), std::move(environment), [&log] {
    // The log is what failure_ quotes later. The copies made by dup2 stay open across exec, while
    // the original descriptor closes there.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
  });
  if (pid_ < 0) {
    failure_ = std::string("cannot start pulseaudio: ") + std::strerror(errno);
    return;
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!accepts(socketPath)) {
    int status = 0;
    // WNOHANG makes this a check rather than a wait. Once reaped, the id may be given to another
    // process, so pid_ is cleared to keep stop() from acting on it.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      failure_ = "pulseaudio ended before it was ready:\n" + contents(log);
      return;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      stop();
      failure_ = "pulseaudio was not ready within 20 s:\n" + contents(log);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void PulseAudioDaemon::stop() {
  endChild(pid_);
  pid_ = -1;
}

// Opens a client connection for this one request and drives its main loop by hand. The callbacks
// run on this thread, from within the calls below, so `talk` needs no lock. It must outlive the
// context, because disconnecting can call the state callback once more.
std::string PulseAudioDaemon::loadModule(const std::string& name,
                                         const std::string& arguments) const {
  struct Talk {
    bool ready = false;
    bool over = false;
    bool loaded = false;
    bool answered = false;
  } talk;
  pa_mainloop* loop = pa_mainloop_new();
  pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Tessary tests");
  pa_context_set_state_callback(
      context,
      [](pa_context* c, void* self) {
        auto& state = *static_cast<Talk*>(self);
        const pa_context_state_t now = pa_context_get_state(c);
        state.ready = now == PA_CONTEXT_READY;
        state.over = now == PA_CONTEXT_FAILED || now == PA_CONTEXT_TERMINATED;
      },
      &talk);
  // Without this flag the client library might start a daemon of its own when this one cannot be
  // reached.
  pa_context_connect(context, server_.c_str(), PA_CONTEXT_NOAUTOSPAWN, nullptr);
  pa_operation* operation = nullptr;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!talk.over && !talk.answered && std::chrono::steady_clock::now() < deadline) {
    // A request can be sent only once the context is ready; the null check keeps later rounds from
    // sending it again.
    if (talk.ready && operation == nullptr) {
      operation = pa_context_load_module(
          context, name.c_str(), arguments.c_str(),
          [](pa_context*, std::uint32_t index, void* self) {
            auto& state = *static_cast<Talk*>(self);
            state.answered = true;
            // A refused module is still an answer: it ends the loop, but with an invalid index and
            // so as not loaded.
            state.loaded = index != PA_INVALID_INDEX;
          },
          &talk);
    }
    // Waits at most 10 ms for the daemon, so that the deadline is kept.
    if (pa_mainloop_prepare(loop, 10000) < 0 || pa_mainloop_poll(loop) < 0 ||
        pa_mainloop_dispatch(loop) < 0) {
      break;
    }
  }
  if (operation != nullptr) pa_operation_unref(operation);
  pa_context_disconnect(context);
  pa_context_unref(context);
  pa_mainloop_free(loop);
  if (talk.loaded) return {};
  return "the daemon did not load " + name + " " + arguments;
}

}  // namespace TestSupport
