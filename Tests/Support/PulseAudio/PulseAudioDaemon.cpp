#include "Support/PulseAudio/PulseAudioDaemon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace TestSupport {

namespace {

std::string executable(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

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

  // Everything the child needs is made before it is forked.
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
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    failure_ = std::string("cannot start pulseaudio: ") + std::strerror(errno);
    return;
  }
  if (pid_ == 0) {
    // The daemon ends with the test program, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!accepts(socketPath)) {
    int status = 0;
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
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

}  // namespace TestSupport
