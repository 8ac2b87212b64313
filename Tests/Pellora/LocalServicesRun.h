#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Pellora/PelloraConfig.h"
#include "Support/ChildProcess.h"
#include "Support/Eventually.h"

namespace Pellora {

// A run of the local_services program as a child of the test, its output and errors read
// through pipes: the settings it prints before "ready", the lines after, and how it ended.
class LocalServicesRun {
 public:
  // With the home given, where fontconfig keeps its cache, and the variables given.
  LocalServicesRun(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                   std::vector<std::string> environment = {}) {
    environment.push_back("HOME=" + home.string());
    std::vector<std::string> command{TESSARY_LOCAL_SERVICES};
    for (const std::string& argument : arguments) command.push_back(argument);
    int output[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (::pipe2(output, O_CLOEXEC) != 0 || ::pipe2(errors, O_CLOEXEC) != 0) return;
    pid_ = TestSupport::startChild(std::move(command), std::move(environment), [output, errors] {
      ::dup2(output[1], STDOUT_FILENO);
      ::dup2(errors[1], STDERR_FILENO);
    });
    ::close(output[1]);
    ::close(errors[1]);
    output_ = output[0];
    errors_ = errors[0];
  }
  // Over the folder, which is its home too.
  explicit LocalServicesRun(const std::filesystem::path& folder)
      : LocalServicesRun({"--folder", folder.string()}, folder) {}

  ~LocalServicesRun() {
    if (!ended_) TestSupport::endChild(pid_);
    if (output_ >= 0) ::close(output_);
    if (errors_ >= 0) ::close(errors_);
  }
  LocalServicesRun(const LocalServicesRun&) = delete;
  LocalServicesRun& operator=(const LocalServicesRun&) = delete;

  // The next line it printed, waiting up to 20 s for it; none when it printed none by then or
  // ended its output.
  std::optional<std::string> line() { return lineOf(output_, outputText_); }

  // Reads the lines up to "ready": true when they were the settings of the app, then the
  // folder of sent sermons, then "ready".
  bool ready() {
    for (const char* name : {"QOV_SUPABASE_URL", "QOV_WEB_URL", "QOV_SUPABASE_PUBLISHABLE_KEY"}) {
      const auto said = line();
      if (!said || !said->starts_with(std::string(name) + "=")) return false;
      settings[name] = said->substr(std::string(name).size() + 1);
    }
    const auto sent = line();
    constexpr std::string_view joined = "Sent sermons are joined in ";
    if (!sent || !sent->starts_with(joined)) return false;
    sentFolder = sent->substr(joined.size());
    return line() == "ready";
  }

  PelloraConfig config() const { return PelloraConfig(settings, {}); }

  // The memory it holds now, from the kernel's status of the process; 0 when unread.
  std::int64_t residentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string word;
    while (status >> word) {
      if (word != "VmRSS:") continue;
      std::int64_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
    return 0;
  }

  // Asks it to end (SIGTERM) and gives its exit status.
  std::optional<int> stop() {
    // Never kill(-1): that would signal every process of the user.
    if (pid_ <= 0) return std::nullopt;
    ::kill(pid_, SIGTERM);
    return exitStatus();
  }
  // Waits up to 20 s for it to end by itself and gives its exit status; none when it did not
  // exit by then, or ended by a signal.
  std::optional<int> exitStatus() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    const bool ended =
        TestSupport::eventually([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended) return std::nullopt;
    ended_ = true;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
  }
  // What it wrote on its errors, once it has ended.
  std::string errors() {
    std::string all;
    while (const auto each = lineOf(errors_, errorsText_)) all += *each + "\n";
    return all;
  }

  std::map<std::string, std::string> settings;
  std::filesystem::path sentFolder;

 private:
  static std::optional<std::string> lineOf(int descriptor, std::string& pending) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      if (const auto end = pending.find('\n'); end != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd readable{descriptor, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      char buffer[4096];
      const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
      if (count <= 0) return std::nullopt;
      pending.append(buffer, static_cast<std::size_t>(count));
    }
  }

  pid_t pid_ = -1;
  int output_ = -1;
  int errors_ = -1;
  std::string outputText_;
  std::string errorsText_;
  bool ended_ = false;
};

}  // namespace Pellora
