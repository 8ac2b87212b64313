#include "Support/DBus/PrivateBusDaemon.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace TestSupport {

namespace {

constexpr const char* daemonProgram = "/usr/bin/dbus-daemon";

std::string configuration(const std::filesystem::path& socket) {
  return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" +
         socket.string() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";
}

}  // namespace

PrivateBusDaemon::PrivateBusDaemon() { start(); }

PrivateBusDaemon::~PrivateBusDaemon() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

void PrivateBusDaemon::start() {
  if (access(daemonProgram, X_OK) != 0) {
    failure_ = "dbus-daemon is not installed";
    return;
  }
  const std::filesystem::path config = folder_ / "bus.conf";
  std::ofstream(config) << configuration(folder_ / "bus");
  const std::string log = (folder_ / "daemon.log").string();
  int address[2];
  if (pipe2(address, O_CLOEXEC) != 0) {
    failure_ = std::string("cannot make a pipe: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> arguments{
      daemonProgram, "--config-file=" + config.string(),
      "--nofork",    "--nopidfile",
      "--nosyslog",  "--print-address=" + std::to_string(address[1])};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    fcntl(address[1], F_SETFD, 0);  // the daemon writes its address here
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    char* environment[] = {nullptr};
    execve(argv[0], argv.data(), environment);
    _exit(127);
  }
  close(address[1]);
  if (pid_ < 0) {
    close(address[0]);
    failure_ = std::string("cannot start dbus-daemon: ") + std::strerror(errno);
    return;
  }
  // The daemon prints its address once it listens.
  std::string line;
  pollfd ready{address[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&ready, 1, 20'000) > 0) {
    char bytes[256];
    const ssize_t count = read(address[0], bytes, sizeof bytes);
    if (count <= 0) break;
    line.append(bytes, static_cast<std::size_t>(count));
  }
  close(address[0]);
  if (line.find('\n') == std::string::npos) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    failure_ = "dbus-daemon did not start: " + text.str();
    return;
  }
  address_ = line.substr(0, line.find('\n'));
}

BusAddresses::BusAddresses(const std::string& system, const std::string& session) {
  if (const char* value = std::getenv("DBUS_SYSTEM_BUS_ADDRESS")) {
    hadSystem_ = true;
    previousSystem_ = value;
  }
  if (const char* value = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    hadSession_ = true;
    previousSession_ = value;
  }
  setenv("DBUS_SYSTEM_BUS_ADDRESS", system.c_str(), 1);
  setenv("DBUS_SESSION_BUS_ADDRESS", session.c_str(), 1);
}

BusAddresses::~BusAddresses() {
  if (hadSystem_) {
    setenv("DBUS_SYSTEM_BUS_ADDRESS", previousSystem_.c_str(), 1);
  } else {
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  }
  if (hadSession_) {
    setenv("DBUS_SESSION_BUS_ADDRESS", previousSession_.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

}  // namespace TestSupport
