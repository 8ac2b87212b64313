#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Web/DevToolsPeer.h"
#include "Platform/Web/NulFrames.h"

namespace Platform {

// A headless Chromium of its own, started for one page and driven over its DevTools pipe
// (commands on its descriptor 3, messages from its descriptor 4, each ended by a NUL byte),
// which one reader thread reads. It keeps a fresh profile folder (0700) that nobody else uses
// and that goes with it (a launch first removes those a Tessary that has gone left behind); its
// sound goes to one sound server's sink. It runs sandboxed, except when this program runs as
// root, where Chromium refuses its sandbox. Ending it ends the process and every process it
// started (its process group) and waits for it.
class ChromiumBrowser final : public DevToolsPeer {
 public:
  struct Options {
    std::filesystem::path program = "/usr/lib/chromium/chromium";
    int width = 1280;  // the window the page is laid out in
    int height = 720;
    std::filesystem::path profiles;  // where the profile folder is made; the temporary folder
                                     // when empty
    std::string soundServer;         // empty for the session's own
    std::string soundSink;           // empty for the server's default
    std::vector<std::string> extraArguments;
    // How long a command may wait for room in a full pipe, seconds. A browser that has not
    // taken a command whole that long after it was sent has hung: its connection ends as if
    // it had gone.
    double commandLimit = 2;
  };

  static Expected<std::unique_ptr<ChromiumBrowser>> launch(const Options& options,
                                                           Handlers handlers);
  ~ChromiumBrowser() override;
  ChromiumBrowser(const ChromiumBrowser&) = delete;
  ChromiumBrowser& operator=(const ChromiumBrowser&) = delete;

  pid_t process() const override { return pid_; }
  // Never waits: what the pipe cannot take now, the reader thread writes once it can.
  bool send(const nlohmann::json& command) override;

  const std::filesystem::path& profile() const { return profile_; }

  // The argument vector a launch uses (without the program).
  static std::vector<std::string> arguments(const Options& options,
                                            const std::filesystem::path& profile, bool root);

 private:
  ChromiumBrowser(pid_t pid, int commands, int messages, std::filesystem::path profile,
                  Handlers handlers, double commandLimit);

  // A command not yet written whole, and when it must have been.
  struct Outgoing {
    std::string text;
    std::size_t written = 0;
    std::chrono::steady_clock::time_point due;
  };

  void read();
  // Writes what the pipe takes of the waiting commands; with `writing_` held.
  void writeWaiting();
  void end();

  const pid_t pid_;
  std::mutex writing_;
  int commands_;  // our end of the browser's descriptor 3
  std::deque<Outgoing> outgoing_;  // in the order sent
  const int messages_;
  const std::filesystem::path profile_;
  Handlers handlers_;
  const double commandLimit_;
  const int wake_;  // an eventfd that tells the reader to end, or that commands wait
  std::atomic<bool> ending_{false};
  NulFrames frames_;
  std::thread reader_;  // last: it starts once everything above exists
};

}  // namespace Platform
